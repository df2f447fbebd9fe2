/*
 * Passes events, user properties, ad revenue and level progress to the ByteBrew SDK, holding them
 * back until it has started. Each sending method first offers itself to Held: before the start the
 * call is queued with its own copies of the arguments, afterwards it is logged and sent at once.
 * OnStart starts the SDK and a routine that waits for it, and ReplayHeld then runs the queue in
 * the order the calls were made. OnDestroy makes a last attempt for calls still waiting.
 */
#include "analytics/TeskByteBrewAnalytics.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "tesk/Logs.h"
#include "tesk/TeskConfig.h"

namespace Tesk::Api::Analytics {

namespace {
services::ByteBrew& Sdk() { return services::ByteBrew::Instance(); }
// In the editor calls are still queued and logged, but none of the events reach the SDK.
bool Sending() { return !TeskConfig::IsEditor(); }
}  // namespace

void TeskByteBrewAnalytics::OnAwake() { engine::Log::Debug("[BYTEBREW] Prepare Initialize.."); }

void TeskByteBrewAnalytics::OnStart() {
    Sdk().InitializeByteBrew();
    StartRoutine(WaitForSdk());
}

// Looks again until the SDK reports that it is ready, so the game keeps running meanwhile.
engine::Routine TeskByteBrewAnalytics::WaitForSdk() {
    co_await engine::WaitUntil([] { return services::ByteBrew::Instance().IsByteBrewInitialized(); });
    ReplayHeld();
}

void TeskByteBrewAnalytics::ReplayHeld() {
    // Must be set before the replay: the replayed calls go through Held again and would otherwise
    // return to the queue.
    sdkInitialized = true;
    engine::Log::Debug("[BYTEBREW] Initialized");
    // The queue is moved to a local first, so the loop does not walk a member that a call could
    // change.
    auto queued = std::move(callOnAvailable);
    callOnAvailable.clear();
    for (auto& call : queued) call(*this);
}

void TeskByteBrewAnalytics::OnDestroy() {
    // With nothing waiting, the end of the run is not delayed for the SDK.
    if (!callOnAvailable.empty()) {
        Sdk().InitializeByteBrew();   // a run may end before this back-end's first frame
        if (Sdk().WaitForInitialization(EndWait)) ReplayHeld();
        else
            engine::Log::Error(fmt::format("[BYTEBREW] {} calls made before the SDK was initialised were not sent: it did not start in this run",
                                           callOnAvailable.size()));
    }
    SingletonBehaviourDontDestroy<TeskByteBrewAnalytics>::OnDestroy();
}

// True means the call was queued and the caller must return; false means it should go on now. The
// queued function gets the object as an argument when it is replayed and so captures no this.
bool TeskByteBrewAnalytics::Held(std::function<void(TeskByteBrewAnalytics&)> call) {
    if (sdkInitialized) return false;
    callOnAvailable.push_back(std::move(call));
    return true;
}

// An empty parameter list makes Log send the name alone.
void TeskByteBrewAnalytics::LogEvent(std::string_view eventName) { Log(eventName, {}); }

void TeskByteBrewAnalytics::LogEvent(std::string_view eventName, float value) {
    // The name is copied into a std::string because a string_view may point to text that is gone
    // by the time of the replay. The same holds for the text captured in the methods below.
    if (Held([name = std::string(eventName), value](auto& self) { self.LogEvent(name, value); })) return;
    Logs::Log(fmt::format("[BYTEBREW] eventName={}, floatValue={}", eventName, value));
    if (Sending()) Sdk().NewCustomEvent(eventName, value);
}

void TeskByteBrewAnalytics::LogEvent(std::string_view eventName, std::string_view value) {
    if (Held([name = std::string(eventName), value = std::string(value)](auto& self) { self.LogEvent(name, std::string_view(value)); }))
        return;
    Logs::Log(fmt::format("[BYTEBREW] eventName={}, stringValue={}", eventName, value));
    if (Sending()) Sdk().NewCustomEvent(eventName, value);
}

void TeskByteBrewAnalytics::LogEvent(std::string_view eventName, std::string_view paraName, std::string_view paraValue) {
    Log(eventName, {{std::string(paraName), std::string(paraValue)}});
}

void TeskByteBrewAnalytics::LogEvent(std::string_view eventName, const ParameterBuilder& parameterBuilder) {
    // The dictionary is built now, so a held event keeps the parameters as they were when it was
    // logged.
    Log(eventName, parameterBuilder.BuildDictString());
}

void TeskByteBrewAnalytics::Log(std::string_view eventName, const Parameters& para) {
    if (Held([name = std::string(eventName), para](auto& self) { self.Log(name, para); })) return;
    Logs::Log(fmt::format("[BYTEBREW] eventName={}, paraCount={}", eventName, para.size()));
    if (!Sending()) return;
    // An event without parameters uses the SDK call that takes only a name.
    if (para.empty()) Sdk().NewCustomEvent(eventName);
    else Sdk().NewCustomEvent(eventName, para);
}

void TeskByteBrewAnalytics::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
    if (Held([name = std::string(propertyName), value = std::string(propertyValue)](auto& self) { self.SetUserProperty(name, value); }))
        return;
    Logs::Log(fmt::format("[BYTEBREW] SetUserProperty propertyName={}, propertyValue={}", propertyName, propertyValue));
    if (Sending()) Sdk().SetCustomUserDataAttribute(propertyName, propertyValue);
}

void TeskByteBrewAnalytics::LogAdRevenue(std::string_view adType, std::string_view adProvider, std::string_view adUnitName,
                                         double revenue) {
    if (Held([type = std::string(adType), provider = std::string(adProvider), unit = std::string(adUnitName), revenue](auto& self) {
            self.LogAdRevenue(type, provider, unit, revenue);
        }))
        return;
    Logs::Log(fmt::format("[BYTEBREW] logAdRevenue, mediation={}, adType={}, adUnit={}, revenue={}", adProvider, adType, adUnitName, revenue));
    // Ad revenue also asks the SDK itself whether it is ready, besides the sdkInitialized flag
    // that Held tests.
    if (Sending() && Sdk().IsByteBrewInitialized()) Sdk().TrackAdEvent(adType, adProvider, adUnitName, revenue);
}

// The start, complete and fail methods below differ only in the status they pass, so holding,
// logging and sending are all done here.
void TeskByteBrewAnalytics::LogProgress(services::ByteBrew::ProgressionStatus progressionStatus, std::string_view environment,
                                        std::string_view stage, std::string_view value) {
    if (Held([progressionStatus, environment = std::string(environment), stage = std::string(stage), value = std::string(value)](auto& self) {
            self.LogProgress(progressionStatus, environment, stage, value);
        }))
        return;
    Logs::Log(fmt::format("[BYTEBREW] LogProgress, status={}, enviroment={}, stage={}, value={}", static_cast<int>(progressionStatus),
                          environment, stage, value));
    if (Sending()) Sdk().NewProgressionEvent(progressionStatus, environment, stage, value);
}

void TeskByteBrewAnalytics::LogProgressStart(std::string_view environment, std::string_view stage, std::string_view value) {
    LogProgress(services::ByteBrew::ProgressionStatus::Started, environment, stage, value);
}

void TeskByteBrewAnalytics::LogProgressComplete(std::string_view environment, std::string_view stage, std::string_view value) {
    LogProgress(services::ByteBrew::ProgressionStatus::Completed, environment, stage, value);
}

void TeskByteBrewAnalytics::LogProgressFail(std::string_view environment, std::string_view stage, std::string_view value) {
    LogProgress(services::ByteBrew::ProgressionStatus::Failed, environment, stage, value);
}

}  // namespace Tesk::Api::Analytics
