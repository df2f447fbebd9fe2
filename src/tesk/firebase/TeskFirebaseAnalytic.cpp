/*
 * Sends events, user data and crash-log lines to Firebase, or holds them as closures until the
 * service has started. Most calls meet in Send, which drops, runs or queues them; LogAdImpression
 * and SetUserId make their own check and queue a call back to themselves. TeskFirebaseCore
 * triggers Start, which opens the gate and empties the queue, and OnDestroy makes a last attempt
 * for whatever still waits.
 */
#include "tesk/firebase/TeskFirebaseAnalytic.h"

#include <fmt/format.h>

#include "services/Crashlytics.h"
#include "tesk/Logs.h"
#include "tesk/TeskConfig.h"
#include "tesk/firebase/TeskFirebaseCore.h"

namespace Tesk::Api::Analytics {

namespace {

void Debug(std::string_view line) { Logs::Log(fmt::format("{}{}", TeskFirebaseAnalytic::Prefix, line)); }
services::FirebaseAnalytics& Firebase() { return services::FirebaseAnalytics::Instance(); }

}  // namespace

// The module looks the object up again when it runs instead of capturing this, because the core
// may call it frames later, when the object may be gone.
void TeskFirebaseAnalytic::OnAwake() {
    available = false;
    TeskFirebase::TeskFirebaseCore::Instance()->InitModule([] {
        if (auto* analytic = Instance()) analytic->Start();
    });
}

void TeskFirebaseAnalytic::OnDestroy() {
    // With nothing queued the end of the run skips this block, and so the wait in FinishStarting,
    // which can last up to EndWait (1 second).
    if (!callOnAvailable.empty()) {
        using TeskFirebase::TeskFirebaseCore;
        // The core may be gone already; then its start, if it came, switched collection on.
        const bool ready = available || (TeskFirebaseCore::Initialized() ? TeskFirebaseCore::Instance()->FinishStarting(TeskFirebaseCore::EndWait)
                                                                         : Firebase().CollectionEnabled());
        // Needed even when the core has long started: it may have scheduled this object's module
        // for a frame that never comes. If the module did run, Start returns at once.
        if (ready) Start();
        if (!callOnAvailable.empty())
            Logs::LogError(fmt::format("[FIREBASE] {} calls made before Firebase was available were not sent: it did not start in this run",
                                       callOnAvailable.size()));
    }
    SingletonBehaviourDontDestroy<TeskFirebaseAnalytic>::OnDestroy();
}

void TeskFirebaseAnalytic::Start() {
    if (available) return;
    Firebase().SetAnalyticsCollectionEnabled(true);
    // Must be set before the queue runs: queued ad impressions and user ids call their own methods
    // again, and with the flag still false they would only queue themselves once more.
    available = true;
    // The loop walks a local list, so the member is already empty while the actions run.
    auto queued = std::move(callOnAvailable);
    callOnAvailable.clear();
    for (auto& action : queued) action();
}

// The action may run long after the caller has returned, so it must own its data; callers copy
// each string_view into a std::string before capturing it.
void TeskFirebaseAnalytic::Send(std::function<void()> action) {
    if (TeskConfig::IsEditor()) return;
    if (available) action();
    else callOnAvailable.push_back(std::move(action));
}

// get_if matches the held type exactly and converts nothing, so a double 2.0 stays a double and is
// not sent as the integer 2.
std::vector<services::FirebaseParameter> TeskFirebaseAnalytic::BuildFirebase(const ParameterBuilder& builder) {
    std::vector<services::FirebaseParameter> parameters;
    parameters.reserve(builder.BuildDictObject().size());
    for (const auto& [name, value] : builder.BuildDictObject()) {
        if (auto* d = std::get_if<double>(&value)) parameters.push_back({name, *d});
        else if (auto* l = std::get_if<int64_t>(&value)) parameters.push_back({name, *l});
        else parameters.push_back({name, TextOf(value)});
    }
    return parameters;
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName) {
    Debug(fmt::format("Event: {}, para:", eventName));
    Send([name = std::string(eventName)] { Firebase().LogEvent(name); });
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, const ParameterBuilder& builder) {
    Debug(fmt::format("Event: {}, para:{}", eventName, builder.ToString()));
    // The parameters are converted now, not when sent, so later changes to the builder don't reach
    // a queued event.
    Send([name = std::string(eventName), parameters = BuildFirebase(builder)] { Firebase().LogEvent(name, parameters); });
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, std::string_view paraName, std::string_view paraValue) {
    Debug(fmt::format("Event: {} [{}:{}]", eventName, paraName, paraValue));
    // Naming the vector type selects the overload that writes no debug line, so the event is
    // logged once.
    LogEvent(eventName, std::vector<services::FirebaseParameter>{{std::string(paraName), std::string(paraValue)}});
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, std::string_view paraName, int32_t paraValue) {
    Debug(fmt::format("Event: {0} [{1}:{2}]", eventName, paraName, paraValue));
    // Widened to 64 bits so that the value travels as an integer parameter, as in the int64_t
    // overload.
    LogEvent(eventName, std::vector<services::FirebaseParameter>{{std::string(paraName), int64_t{paraValue}}});
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, std::string_view paraName, int64_t paraValue) {
    Debug(fmt::format("Event: {0} [{1}:{2}]", eventName, paraName, paraValue));
    LogEvent(eventName, std::vector<services::FirebaseParameter>{{std::string(paraName), paraValue}});
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, std::string_view paraName, double paraValue) {
    Debug(fmt::format("Event: {0} [{1}:{2}]", eventName, paraName, paraValue));
    LogEvent(eventName, std::vector<services::FirebaseParameter>{{std::string(paraName), paraValue}});
}

void TeskFirebaseAnalytic::LogEvent(std::string_view eventName, const std::vector<services::FirebaseParameter>& parameters) {
    Send([name = std::string(eventName), parameters] { Firebase().LogEvent(name, parameters); });
}

// Queues a copy of the builder and replays the whole call, so the debug line is written when the
// event is sent, not when it is requested.
void TeskFirebaseAnalytic::LogAdImpression(const ParameterBuilder& builder) {
    if (TeskConfig::IsEditor()) return;
    if (!available) {
        callOnAvailable.push_back([builder] {
            if (auto* analytic = Instance()) analytic->LogAdImpression(builder);
        });
        return;
    }
    Debug(fmt::format("Event: ad_impression, para:{}", builder.ToString()));
    Firebase().LogEvent("ad_impression", BuildFirebase(builder));
}

// Has no editor check, unlike Send, so the id is set there too once Firebase is available.
void TeskFirebaseAnalytic::SetUserId(std::string_view id) {
    if (!available) {
        callOnAvailable.push_back([id = std::string(id)] {
            if (auto* analytic = Instance()) analytic->SetUserId(id);
        });
        return;
    }
    Debug(fmt::format("SetUserId: {}", id));
    Firebase().SetUserId(id);
}

void TeskFirebaseAnalytic::SetUserProperty(std::string_view name, std::string_view property) {
    Debug(fmt::format("UserProperty: name={}, property={}", name, property));
    Send([name = std::string(name), property = std::string(property)] { Firebase().SetUserProperty(name, property); });
}

// Reports twice: for "Shop", "Buy" and "no price", the crash log gets "[Shop.Buy] exception: no
// price", while the "exception" event carries only "no price" as errormsg.
void TeskFirebaseAnalytic::LogException(std::string_view className, std::string_view methodName, std::string_view msg) {
    LogCrashlytic(fmt::format("[{}.{}] exception: {}", className, methodName, msg));
    LogEvent("exception", "errormsg", msg);
}

void TeskFirebaseAnalytic::LogCrashlytic(std::string_view message) {
    Debug(fmt::format("[Crashlytic] {}", message));
    // Shares the queue with the events, so crash-log lines keep their place among them.
    Send([message = std::string(message)] { services::Crashlytics::Log(message); });
}

}  // namespace Tesk::Api::Analytics
