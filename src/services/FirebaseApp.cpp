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
    workers.RunOnce([this, answer = status, wait = latency, callback = std::move(callback)](const std::atomic<bool>& stopping) {
        if (!Workers::SleepFor(wait, stopping)) return;
        workers.Deliver([&] { callback(answer); });
    });
}

}  // namespace services
