#include "tesk/firebase/TeskFirebaseCore.h"

#include <fmt/format.h>

#include "services/FirebaseAnalytics.h"
#include "tesk/Excutor.h"
#include "tesk/Logs.h"

namespace Tesk::Api::TeskFirebase {

void TeskFirebaseCore::OnAwake() {
    Excutor::Instance();   // the check answers from a worker thread, which may only queue on an executor that exists
    services::FirebaseApp::Instance().CheckAndFixDependenciesAsync([ending = ending](services::DependencyStatus status) {
        if (ending->load()) return;   // the run's end has taken the answer itself
        Excutor::Schedule([status] {
            if (auto* core = Instance()) core->OnDependenciesChecked(status);
        });
    });
}

void TeskFirebaseCore::OnDestroy() {
    if (!initOnAvailable.empty()) FinishStarting(EndWait);
    services::FirebaseApp::Instance().Shutdown();
    SingletonBehaviourDontDestroy<TeskFirebaseCore>::OnDestroy();
}

void TeskFirebaseCore::OnDependenciesChecked(services::DependencyStatus status) {
    if (status == services::DependencyStatus::Available) {
        Excutor::Schedule([] {
            if (auto* core = Instance()) core->Start();
        });
        return;
    }
    Logs::LogError(fmt::format("[FIREBASE] Could not resolve all Firebase dependencies: {}", services::NameOf(status)));
}

bool TeskFirebaseCore::FinishStarting(double seconds) {
    ending->store(true);
    if (!started && services::FirebaseApp::Instance().WaitForCheck(seconds) == services::DependencyStatus::Available) Start();
    return available;
}

void TeskFirebaseCore::InitModule(std::function<void()> module) {
    if (!module) return;
    if (available) Excutor::Schedule(std::move(module));
    else initOnAvailable.push_back(std::move(module));
}

void TeskFirebaseCore::Start() {
    if (started) return;
    started = true;
    available = true;
    services::FirebaseAnalytics::Instance().SetAnalyticsCollectionEnabled(true);
    Logs::Log("[FIREBASE] OnFirebaseAvailable");
    // An error thrown by a module passes on and leaves the list as it is.
    for (auto& module : initOnAvailable) module();
    initOnAvailable.clear();
}

}  // namespace Tesk::Api::TeskFirebase
