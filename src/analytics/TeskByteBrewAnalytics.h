#pragma once
// The ByteBrew analytics back-end: custom events, user attributes, ad revenue and progression
// events. When created it says "[BYTEBREW] Prepare Initialize.." in the engine log; at its first
// run it starts the SDK and waits, a frame at a time, until the SDK reports itself initialised,
// then says "[BYTEBREW] Initialized" and replays the calls made meanwhile, in order. Each call,
// once initialised, writes its "[BYTEBREW] " framework log line and (outside the editor) reaches
// the SDK; parameters go as text. A run that ends while calls wait gives the SDK's start up to
// EndWait to finish and replays them then; what still cannot be sent is counted in one error line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "services/ByteBrew.h"
#include "tesk/ParameterBuilder.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::Analytics {

class TeskByteBrewAnalytics : public SingletonBehaviourDontDestroy<TeskByteBrewAnalytics> {
public:
    using Parameters = services::ByteBrew::Parameters;
    static constexpr double EndWait = 1.0;   // real seconds a run's end waits for the SDK's start

    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, float value);
    void LogEvent(std::string_view eventName, std::string_view value);
    void LogEvent(std::string_view eventName, std::string_view paraName, std::string_view paraValue);
    void LogEvent(std::string_view eventName, const ParameterBuilder& parameterBuilder);
    void Log(std::string_view eventName, const Parameters& para);   // the parameter forms' common path
    void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);
    void LogAdRevenue(std::string_view adType, std::string_view adProvider, std::string_view adUnitName, double revenue);
    void LogProgress(services::ByteBrew::ProgressionStatus progressionStatus, std::string_view environment,
                     std::string_view stage, std::string_view value = {});
    void LogProgressStart(std::string_view environment, std::string_view stage, std::string_view value = {});
    void LogProgressComplete(std::string_view environment, std::string_view stage, std::string_view value = {});
    void LogProgressFail(std::string_view environment, std::string_view stage, std::string_view value = {});

    bool SdkInitialized() const { return sdkInitialized; }
    size_t Queued() const { return callOnAvailable.size(); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForSdk();
    void ReplayHeld();
    // Queues `call` until the SDK is initialised; answers whether it was queued.
    bool Held(std::function<void(TeskByteBrewAnalytics&)> call);

    std::vector<std::function<void(TeskByteBrewAnalytics&)>> callOnAvailable;
    bool sdkInitialized = false;
};

}  // namespace Tesk::Api::Analytics
