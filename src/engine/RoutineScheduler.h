/*
 * Declares the record kept for each started routine and the scheduler that owns these records.
 * Each task sits behind a unique_ptr, so the pointers held by promises and byId stay valid while
 * the vector grows.
 */
#pragma once
// Keeps every running routine of the engine and resumes each at the right point of the frame.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace engine {

struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    // The started routine's frame, owned here and destroyed by Sweep or Clear.
    Routine::Handle top;
    // The innermost suspended coroutine, the one to resume; it differs from top while a child is
    // awaited.
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::NextFrame;
    // Measured in game time for Seconds and unscaled time for Realtime.
    double deadline = 0;
    std::function<bool()> predicate;
    int64_t issuedFrame = 0;
    uint64_t issuedPass = 0;
    uint64_t issuedFixed = 0;
    bool suspended = false;
    bool running = false;
    // A stopped task is still listed, and included in Count, until Sweep removes it.
    bool stopped = false;
};

class RoutineScheduler {
public:
    static RoutineScheduler& Current();   // the current engine's

    RoutineScheduler() = default;
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return tasks.size(); }

    void Suspend(RoutineTask& task, std::coroutine_handle<> leaf, const WaitInstruction& wait);

    void ResumeFrameWaits();   // frame, seconds and condition waits
    void ResumeFixedWaits();   // after a fixed step
    void ResumeEndOfFrame();
    void NoteFixedStep() { ++fixedSteps; }
    void Clear();

private:
    bool Due(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Sweep();
    void Pass(bool (*wants)(WaitKind));

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::unordered_map<uint64_t, RoutineTask*> byId;
    // Routines not yet stopped, per owner; the entry goes when its count reaches 0.
    std::unordered_map<Component*, int> perOwner;
    uint64_t nextId = 1;
    uint64_t pass = 1;
    uint64_t fixedSteps = 0;
    // Set when a stopped task awaits Sweep.
    bool dirty = false;
};

}  // namespace engine
