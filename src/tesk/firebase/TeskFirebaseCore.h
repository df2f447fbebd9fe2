#pragma once
// The gate in front of everything that needs Firebase. When created it asks the SDK to check its
// dependencies; the answer arrives on a worker thread and is handed whole to the executor, so the
// start step runs on the main thread: Available turns true (once, never back), analytics
// collection is switched on, "[FIREBASE] OnFirebaseAvailable" is logged and the modules that
// registered run in their order. Any other answer logs "[FIREBASE] Could not resolve all Firebase
// dependencies: <status>" and nothing that depends on Firebase starts in this run.
#include <functional>
#include <vector>

#include "services/FirebaseApp.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::TeskFirebase {

class TeskFirebaseCore : public SingletonBehaviourDontDestroy<TeskFirebaseCore> {
public:
    // Runs `module` on the next frame when Firebase is available, else once it becomes so.
    void InitModule(std::function<void()> module);
    bool Available() const { return available; }
    void SetAvailable(bool value) { available = value; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnDependenciesChecked(services::DependencyStatus status);
    void Start();

    bool available = false;
    bool started = false;
    std::vector<std::function<void()>> initOnAvailable;
};

}  // namespace Tesk::Api::TeskFirebase
