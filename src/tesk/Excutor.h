#pragma once
// The main-thread executor: callbacks and routines queued from any thread run on the frame loop,
// at most one callback and one routine started per frame, in the order they were queued.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Routine.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk {

class Excutor : public SingletonBehaviourDontDestroy<Excutor> {
public:
    // Callable from any thread once the executor exists (the boot sequence makes it first).
    static void Schedule(std::function<void()> task, float delayTime = 0, bool waitInternet = false);
    template <class T>
    static void Schedule(std::function<void(T)> task, T value, float delayTime = 0, bool waitInternet = false) {
        if (!task) return;
        Schedule(std::function<void()>([task = std::move(task), value = std::move(value)] { task(value); }),
                 delayTime, waitInternet);
    }
    static void Schedule(engine::Routine routine, float delayTime = 0, bool waitInternet = false);

    void Queue(std::function<void()> task, float delayTime, bool waitInternet);
    void Queue(engine::Routine routine, float delayTime, bool waitInternet);
    size_t PendingTasks() const;
    size_t PendingRoutines() const;

protected:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine DelayThenQueue(std::function<void()> task, float delayTime, bool waitInternet);
    engine::Routine WaitOnlineThenQueue(std::function<void()> task);
    engine::Routine DelayThenQueueRoutine(engine::Routine routine, float delayTime, bool waitInternet);
    engine::Routine WaitOnlineThenQueueRoutine(engine::Routine routine);
    const engine::WaitInstruction& WaitInternet();

    std::deque<std::function<void()>> tasks;
    std::deque<engine::Routine> enumerators;
    std::unique_ptr<engine::WaitInstruction> ieWaitInternet;
    mutable std::mutex tasksLock;
    mutable std::mutex enumeratorsLock;
};

}  // namespace Tesk
