/*
 * Answers a scripted dependency status from a worker job and lets another thread wait for it. The
 * job and WaitForCheck() meet only in the atomics checking and answered.
 */
#include "services/FirebaseApp.h"

#include "engine/Engine.h"

namespace services {

std::string_view NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    }
    return "Unknown";
}

FirebaseApp& FirebaseApp::Instance() { return engine::Engine::Instance().slots().Get<FirebaseApp>(); }

void FirebaseApp::CheckAndFixDependenciesAsync(CheckCallback callback) {
    if (!callback) return;
    ++checking;
    // Status and latency are copied now, so later setters affect only later checks.
    workers.RunOnce([this, answer = status, wait = latency, callback = std::move(callback)](const std::atomic<bool>& stopping) {
        if (Workers::SleepFor(wait, stopping)) {
            // Delivered first, so that a caller who waited finds the callback's work queued.
            workers.Deliver([&] { callback(answer); });
            answered.store(static_cast<int>(answer));
        }
        // Lowered after answered is stored, so a waiter that sees zero also finds the answer.
        --checking;
    });
}

std::optional<DependencyStatus> FirebaseApp::WaitForCheck(double seconds) const {
    // An earlier answer ends the wait at once, even while a newer check is in flight.
    Workers::WaitFor(seconds, [this] { return answered.load() >= 0 || checking.load() == 0; });
    const int answer = answered.load();
    if (answer < 0) return std::nullopt;
    return static_cast<DependencyStatus>(answer);
}

}  // namespace services
