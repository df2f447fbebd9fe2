#pragma once
// The gate in front of everything that needs Firebase. When created it asks the SDK to check its
// dependencies; the answer arrives on a worker thread and is handed whole to the executor, so the
// start step runs on the main thread: Available turns true (once, never back), analytics
// collection is switched on, "[FIREBASE] OnFirebaseAvailable" is logged and the modules that
// registered run in their order. Any other answer logs "[FIREBASE] Could not resolve all Firebase
// dependencies: <status>" and nothing that depends on Firebase starts in this run. A run that ends
// first gives a check in flight up to EndWait to answer and starts at once if it says Available
// (FinishStarting, also done on destruction while modules wait), so what they hold is not lost.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "services/FirebaseApp.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::TeskFirebase {

class TeskFirebaseCore : public SingletonBehaviourDontDestroy<TeskFirebaseCore> {
public:
    static constexpr double EndWait = 1.0;   // real seconds a run's end waits for a check in flight

    // Runs `module` on the next frame when Firebase is available, else once it becomes so.
    void InitModule(std::function<void()> module);
    bool Available() const { return available; }
    void SetAvailable(bool value) { available = value; }
    // Waits up to `seconds` for a check in flight and starts now if it answered Available;
    // whether Firebase is available.
    bool FinishStarting(double seconds);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnDependenciesChecked(services::DependencyStatus status);
    void Start();

    bool available = false;
    bool started = false;
    // Set at the run's end: the check's answer, read by the worker thread, is no longer scheduled.
    std::shared_ptr<std::atomic<bool>> ending = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::function<void()>> initOnAvailable;
};

}  // namespace Tesk::Api::TeskFirebase
