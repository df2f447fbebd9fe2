/*
 * Turns each call into one AnalyticsStore record, gated by a flag that a worker job raises.
 * InitializeByteBrew() has to come first; until its job has slept out the latency, the event
 * methods return without recording. The worker and its callers share only the atomics starting and
 * initialised.
 */
#include "services/ByteBrew.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "services/AnalyticsStore.h"

namespace services {
namespace {

const char* NameOf(ByteBrew::ProgressionStatus status) {
    switch (status) {
        case ByteBrew::ProgressionStatus::Started: return "started";
        case ByteBrew::ProgressionStatus::Completed: return "completed";
        case ByteBrew::ProgressionStatus::Failed: return "failed";
    }
    return "unknown";
}

}  // namespace

ByteBrew& ByteBrew::Instance() { return engine::Engine::Instance().slots().Get<ByteBrew>(); }

// started is set before failing is looked at, so a start scripted to fail uses up the only attempt
// and a later call does nothing.
void ByteBrew::InitializeByteBrew() {
    if (started) return;
    started = true;
    if (failing) return;
    // Raised before the job is handed over, so a WaitForInitialization() straight after this call
    // sees a start under way and waits.
    starting.store(true);
    // latency is copied into the job, so a later SetLatency() does not touch a start in flight.
    workers.RunOnce([this, wait = latency](const std::atomic<bool>& stopping) {
        // initialised must be stored before starting is cleared. The other way round, a waiter
        // could wake between the two and answer false for a start that succeeds.
        if (Workers::SleepFor(wait, stopping)) initialised.store(true);
        starting.store(false);
    });
}

bool ByteBrew::WaitForInitialization(double seconds) const {
    Workers::WaitFor(seconds, [this] { return initialised.load() || !starting.load(); });
    return initialised.load();
}

void ByteBrew::NewCustomEvent(std::string_view name) { NewCustomEvent(name, Parameters{}); }

void ByteBrew::NewCustomEvent(std::string_view name, std::string_view value) {
    if (!IsByteBrewInitialized()) return;
    AnalyticsStore::Current().Record(Backend, "event", name, nlohmann::ordered_json{{"value", value}});
}

void ByteBrew::NewCustomEvent(std::string_view name, float value) {
    if (!IsByteBrewInitialized()) return;
    AnalyticsStore::Current().Record(Backend, "event", name, nlohmann::ordered_json{{"value", value}});
}

void ByteBrew::NewCustomEvent(std::string_view name, const Parameters& parameters) {
    if (!IsByteBrewInitialized()) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A key given twice keeps its first position and its last value.
    for (const auto& [key, value] : parameters) params[key] = value;
    AnalyticsStore::Current().Record(Backend, "event", name, params);
}

void ByteBrew::SetCustomUserDataAttribute(std::string_view key, std::string_view value) {
    if (!IsByteBrewInitialized()) return;
    AnalyticsStore::Current().Record(Backend, "user_property", key, nlohmann::ordered_json{{"value", value}});
}

void ByteBrew::TrackAdEvent(std::string_view adType, std::string_view provider, std::string_view adUnit, double revenue) {
    if (!IsByteBrewInitialized()) return;
    AnalyticsStore::Current().Record(Backend, "ad_revenue", adType,
                                     nlohmann::ordered_json{{"ad_type", adType}, {"provider", provider}, {"ad_unit", adUnit}, {"revenue", revenue}});
}

void ByteBrew::NewProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage,
                                   std::string_view value) {
    if (!IsByteBrewInitialized()) return;
    nlohmann::ordered_json params{{"status", NameOf(status)}, {"environment", environment}, {"stage", stage}};
    // An empty value leaves the key out of the record altogether.
    if (!value.empty()) params["value"] = value;
    AnalyticsStore::Current().Record(Backend, "progression", stage, params);
}

}  // namespace services
