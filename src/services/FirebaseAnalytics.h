#pragma once
// Stand-in for Firebase Analytics: what the game sends is delivered to the AnalyticsStore
// (backend "firebase"): events with their typed parameters (an integer or a floating-point
// parameter stays a JSON number, text stays text), user properties and the user id. While
// analytics collection is off, as on a phone, nothing is collected. Main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

struct FirebaseParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class FirebaseAnalytics {
public:
    static constexpr std::string_view Backend = "firebase";
    static FirebaseAnalytics& Instance();   // the current engine's

    void SetAnalyticsCollectionEnabled(bool enabled) { collecting = enabled; }
    bool CollectionEnabled() const { return collecting; }
    void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters = {});
    void SetUserProperty(std::string_view name, std::string_view value);
    void SetUserId(std::string_view id);

private:
    bool collecting = false;
};

}  // namespace services
