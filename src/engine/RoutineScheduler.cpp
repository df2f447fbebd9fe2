/*
 * Runs coroutines that pause on wait instructions and resumes them in three kinds of pass: frame,
 * fixed step and end of frame. Start runs a routine at once up to its first wait, where
 * await_suspend hands it to Suspend to record what it waits for; a pass then asks Due and calls
 * Resume. Stopping or finishing marks a task, and Sweep destroys its coroutine frame later, once
 * no routine is on the stack.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

RoutineScheduler& RoutineScheduler::Current() { return Engine::Instance().routines(); }

void WaitInstruction::await_suspend(Routine::Handle h) const {
    RoutineTask* task = h.promise().task;
    // Without a task nothing is recorded that could resume the coroutine, so it stays suspended
    // here.
    if (!task) {
        Log::Error("[Routine] a routine waited without being started by StartRoutine");
        return;
    }
    RoutineScheduler::Current().Suspend(*task, h, *this);
}

WaitInstruction Wait(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitInstruction WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
WaitInstruction WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
WaitInstruction WaitWhile(std::function<bool()> predicate) { return {WaitKind::While, 0, std::move(predicate)}; }
WaitInstruction NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitInstruction EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitInstruction FixedStep() { return {WaitKind::FixedStep, 0, {}}; }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId++;
    task->owner = owner;
    task->top = routine.Release();
    // Must be set before the first resume, because await_suspend finds the task through the
    // promise.
    task->top.promise().task = task.get();
    task->leaf = task->top;
    RoutineTask* raw = task.get();
    tasks.push_back(std::move(task));
    byId[raw->id] = raw;
    perOwner[owner]++;
    RoutineHandle handle{raw->id};
    // The routine may end within this call; its task then stays listed, marked stopped, until a
    // later Sweep, and the returned handle reads as not running.
    Resume(*raw);
    return handle;
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> leaf, const WaitInstruction& wait) {
    // The leaf is the coroutine that issued the wait, which need not be the top one; Resume
    // continues at the leaf but judges the end of the task by top.
    task.leaf = leaf;
    task.kind = wait.kind;
    task.predicate = wait.predicate;
    task.issuedFrame = Time::frameCount();
    task.issuedPass = pass;
    task.issuedFixed = fixedSteps;
    task.suspended = true;
    // Waiting 0.5 seconds at time 10 gives a deadline of 10.5.
    if (wait.kind == WaitKind::Seconds) task.deadline = Time::time() + wait.seconds;
    else if (wait.kind == WaitKind::Realtime) task.deadline = Time::unscaledTime() + wait.seconds;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.suspended = false;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.top.done()) {
        if (auto error = task.top.promise().error) {
            std::string owner = task.owner && !task.stopped ? task.owner->name() : "?";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                if (!Resources::NoteIfBroken(e))
                    Log::Error(fmt::format("[Routine] routine of '{}' stopped by an error: {}", owner, e.what()));
            } catch (...) {
                Log::Error(fmt::format("[Routine] routine of '{}' stopped by an error", owner));
            }
        }
        Finish(task);
    } else if (task.stopped) {
        dirty = true;
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // A routine that stops itself and then ends comes through here twice; the flag keeps its
    // owner's count from dropping twice.
    if (!task.stopped) {
        task.stopped = true;
        if (auto it = perOwner.find(task.owner); it != perOwner.end() && --it->second == 0) perOwner.erase(it);
    }
    dirty = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId.find(handle.id);
    if (it == byId.end()) return;
    Finish(*it->second);
    // A routine stopping itself is still executing, so its frame must outlive this call and is
    // left to a later sweep.
    if (!it->second->running) Sweep();
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!perOwner.count(owner)) return;
    bool anyRunning = false;
    for (auto& task : tasks)
        if (task->owner == owner && !task->stopped) {
            Finish(*task);
            anyRunning |= task->running;
        }
    if (!anyRunning) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = byId.find(handle.id);
    return it != byId.end() && !it->second->stopped;
}

bool RoutineScheduler::Due(const RoutineTask& task) const {
    // With pass going from 4 to 5, a wait issued before the pass holds 4 and may be due, while one
    // issued during it holds 5 and is refused, so a routine resumes at most once per pass.
    if (task.stopped || task.running || !task.suspended || task.issuedPass >= pass) return false;
    int64_t frame = Time::frameCount();
    switch (task.kind) {
        case WaitKind::NextFrame: return task.issuedFrame < frame;
        // The frame test makes even a wait of zero seconds last until a later frame.
        case WaitKind::Seconds: return task.issuedFrame < frame && Time::time() >= task.deadline;
        case WaitKind::Realtime: return task.issuedFrame < frame && Time::unscaledTime() >= task.deadline;
        case WaitKind::Until: return task.issuedFrame < frame && (!task.predicate || task.predicate());
        case WaitKind::While: return task.issuedFrame < frame && (!task.predicate || !task.predicate());
        case WaitKind::EndOfFrame: return true;
        case WaitKind::FixedStep: return task.issuedFixed < fixedSteps;
    }
    return false;
}

void RoutineScheduler::Pass(bool (*wants)(WaitKind)) {
    ++pass;
    // Routines started during the pass are not visited: they already ran to their first wait.
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // Tasks are separate heap objects, so this reference survives the vector growing when the
        // resumed routine starts others.
        RoutineTask& task = *tasks[i];
        if (wants(task.kind) && Due(task)) Resume(task);
    }
    ++pass;
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits() {
    Pass([](WaitKind k) { return k != WaitKind::EndOfFrame && k != WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeFixedWaits() {
    Pass([](WaitKind k) { return k == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Pass([](WaitKind k) { return k == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Sweep() {
    if (!dirty) return;
    for (auto& task : tasks)
        if (task->running) return;  // a routine is on the stack; sweep after it suspends
    // Cleared before the frames are destroyed, so that a stop made by their locals sets it again
    // and gets its own sweep.
    dirty = false;
    std::vector<std::unique_ptr<RoutineTask>> dead;
    auto keep = std::stable_partition(tasks.begin(), tasks.end(), [](auto& t) { return !t->stopped; });
    for (auto it = keep; it != tasks.end(); ++it) {
        byId.erase((*it)->id);
        dead.push_back(std::move(*it));
    }
    tasks.erase(keep, tasks.end());
    // Frames are destroyed after the bookkeeping, since their locals may stop other routines.
    for (auto& task : dead) task->top.destroy();
}

void RoutineScheduler::Clear() {
    // The tables are emptied before any frame is destroyed, so a local that stops a routine by
    // handle finds nothing and returns.
    auto all = std::move(tasks);
    tasks.clear();
    byId.clear();
    perOwner.clear();
    for (auto& task : all) task->top.destroy();
    dirty = false;
}

}  // namespace engine
