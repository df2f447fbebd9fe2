#pragma once
// The Firebase analytics back-end: events, user properties, the user id and crash-log lines for
// Firebase Analytics and Crashlytics. It takes calls at any time; until Firebase is available
// (TeskFirebaseCore starts it) they wait in a queue and are then sent in the order they came.
// Each call writes its "[FIREBASE] " debug line when it is made; in the editor nothing is sent
// (the user id excepted). Parameters reach Firebase as BuildFirebase converts them: a double
// stays a floating-point number, a 64-bit signed integer an integer, everything else its text.
// A run that ends while calls wait gives Firebase's start a bounded moment to finish and sends
// them then; what still cannot be sent is counted in one error line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/FirebaseAnalytics.h"
#include "tesk/ParameterBuilder.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::Analytics {

class TeskFirebaseAnalytic : public SingletonBehaviourDontDestroy<TeskFirebaseAnalytic> {
public:
    static constexpr std::string_view Prefix = "[FIREBASE] ";

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, const ParameterBuilder& builder);
    void LogEvent(std::string_view eventName, std::string_view paraName, std::string_view paraValue);
    void LogEvent(std::string_view eventName, std::string_view paraName, int32_t paraValue);
    void LogEvent(std::string_view eventName, std::string_view paraName, int64_t paraValue);
    void LogEvent(std::string_view eventName, std::string_view paraName, double paraValue);
    void LogEvent(std::string_view eventName, const std::vector<services::FirebaseParameter>& parameters);
    void LogAdImpression(const ParameterBuilder& builder);   // Firebase's "ad_impression"
    void SetUserId(std::string_view id);
    void SetUserProperty(std::string_view name, std::string_view property);
    void LogException(std::string_view className, std::string_view methodName, std::string_view msg);
    void LogCrashlytic(std::string_view message);

    static std::vector<services::FirebaseParameter> BuildFirebase(const ParameterBuilder& builder);
    bool Available() const { return available; }
    size_t Queued() const { return callOnAvailable.size(); }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void Start();
    void Send(std::function<void()> action);   // the one gate: nothing in the editor, now, or queued

    bool available = false;
    std::vector<std::function<void()>> callOnAvailable;
};

}  // namespace Tesk::Api::Analytics
