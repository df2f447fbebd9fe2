#include "tesk/Excutor.h"

#include <atomic>
#include <thread>

#include "engine/Log.h"
#include "tesk/Networker.h"
#include "tesk/Yielder.h"

namespace Tesk {
namespace {
// Published for other threads, which must not create the executor (or touch the scene). Another
// thread queues while holding publishLock, so the executor cannot be destroyed under it.
std::atomic<Excutor*> published{nullptr};
std::mutex publishLock;
// Set once the executor has ended, as the run does: a late answer is dropped without a word then
// (the analytics' end waits a moment for their SDKs, while other workers may still answer).
bool ended = false;
std::thread::id mainThread = std::this_thread::get_id();

bool OnMainThread() { return std::this_thread::get_id() == mainThread; }

// A callback or a routine, queued on the executor (made on the main thread when missing).
template <class Work>
void ScheduleWork(Work work, float delayTime, bool waitInternet) {
    if (OnMainThread()) {
        Excutor* e = published.load();
        if (!e) e = Excutor::Instance();
        if (e) e->Queue(std::move(work), delayTime, waitInternet);
        return;
    }
    std::lock_guard lock(publishLock);
    if (auto* e = published.load()) e->Queue(std::move(work), delayTime, waitInternet);
    else if (!ended) engine::Log::Error("[Excutor] scheduled from another thread while no executor exists; the work is dropped");
}
}  // namespace

void Excutor::Schedule(std::function<void()> task, float delayTime, bool waitInternet) {
    if (task) ScheduleWork(std::move(task), delayTime, waitInternet);
}

void Excutor::Schedule(engine::Routine routine, float delayTime, bool waitInternet) {
    if (routine.Valid()) ScheduleWork(std::move(routine), delayTime, waitInternet);
}

void Excutor::OnAwake() {
    std::lock_guard lock(publishLock);
    ended = false;
    published.store(this);
}

void Excutor::OnDestroy() {
    {
        std::lock_guard lock(publishLock);
        Excutor* self = this;
        if (published.compare_exchange_strong(self, nullptr)) ended = true;
    }
    SingletonBehaviourDontDestroy<Excutor>::OnDestroy();
}

void Excutor::Queue(std::function<void()> task, float delayTime, bool waitInternet) {
    if (!task) return;
    if (delayTime > 0) {
        // The wrapper is queued without conditions, so this recursion ends at once. With delayTime
        // 2 and waitInternet true, the wrapper waits 2 seconds and queues the task with delay 0, a
        // second wrapper waits for the connection, and the task's third Queue call reaches the
        // deque.
        Queue(DelayThenQueue(std::move(task), delayTime, waitInternet), 0, false);
    } else if (waitInternet) {
        Queue(WaitOnlineThenQueue(std::move(task)), 0, false);
    } else {
        std::lock_guard lock(tasksLock);
        tasks.push_back(std::move(task));
    }
}

void Excutor::Queue(engine::Routine routine, float delayTime, bool waitInternet) {
    if (!routine.Valid()) return;
    if (delayTime > 0) {
        Queue(DelayThenQueueRoutine(std::move(routine), delayTime, waitInternet), 0, false);
    } else if (waitInternet) {
        Queue(WaitOnlineThenQueueRoutine(std::move(routine)), 0, false);
    } else {
        std::lock_guard lock(enumeratorsLock);
        enumerators.push_back(std::move(routine));
    }
}

engine::Routine Excutor::DelayThenQueue(std::function<void()> task, float delayTime, bool waitInternet) {
    co_await Yielder::WaitRealtime(delayTime);
    Queue(std::move(task), 0, waitInternet);
}

engine::Routine Excutor::WaitOnlineThenQueue(std::function<void()> task) {
    if (!Networker::IsInternetAvaiable()) co_await WaitInternet();
    Queue(std::move(task), 0, false);
}

engine::Routine Excutor::DelayThenQueueRoutine(engine::Routine routine, float delayTime, bool waitInternet) {
    co_await Yielder::WaitRealtime(delayTime);
    Queue(std::move(routine), 0, waitInternet);
}

engine::Routine Excutor::WaitOnlineThenQueueRoutine(engine::Routine routine) {
    if (!Networker::IsInternetAvaiable()) co_await WaitInternet();
    Queue(std::move(routine), 0, false);
}

const engine::WaitInstruction& Excutor::WaitInternet() {
    if (!ieWaitInternet)
        ieWaitInternet = std::make_unique<engine::WaitInstruction>(engine::WaitUntil(&Networker::IsInternetAvaiable));
    return *ieWaitInternet;
}

void Excutor::OnUpdate() {
    std::function<void()> task;
    {
        std::lock_guard lock(tasksLock);
        if (!tasks.empty()) {
            // Moved out and popped before it runs: a throwing task is not run again, and a task
            // may itself call Queue, which takes tasksLock.
            task = std::move(tasks.front());
            tasks.pop_front();
        }
    }
    // Run outside the lock; an error passes on and skips the rest of this frame's step.
    if (task) task();

    // Looked at after the callback, so a routine it queues can start in this same frame if none is
    // ahead.
    engine::Routine routine;
    {
        std::lock_guard lock(enumeratorsLock);
        if (!enumerators.empty()) {
            routine = std::move(enumerators.front());
            enumerators.pop_front();
        }
    }
    if (routine.Valid()) StartRoutine(std::move(routine));
}

size_t Excutor::PendingTasks() const {
    std::lock_guard lock(tasksLock);
    return tasks.size();
}

size_t Excutor::PendingRoutines() const {
    std::lock_guard lock(enumeratorsLock);
    return enumerators.size();
}

}  // namespace Tesk
