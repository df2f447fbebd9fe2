/*
 * Defines the coroutine type and the awaitables that let game code pause across frames. A Routine
 * owns its coroutine frame until Release hands it to the scheduler, which links the promise to a
 * RoutineTask before the first resume. A wait passes the innermost suspended coroutine to that
 * task, and a finished child transfers control straight back to the parent awaiting it. Errors are
 * stored in the promise and rethrown in the parent, or logged by the scheduler when they reach the
 * top.
 */
#pragma once
// Waiting routines: C++20 coroutines returning Routine, started with Component::StartRoutine.
// A routine runs at once until its first wait; frame waits resume in a later frame, after OnUpdate.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

enum class WaitKind { NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedStep };

// Id 0 means no routine; the scheduler counts from 1.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body waits for the scheduler's first resume, so the task pointer is set before a
        // wait needs it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // Staying suspended at the end keeps the frame, so done() and the error can still be
            // read. A top routine has no continuation and returns to whoever called resume().
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return bool(handle); }
    bool Done() const { return !handle || handle.done(); }
    // The caller takes over destroying the frame.
    Handle Release() { return std::exchange(handle, {}); }

    // `co_await child` runs the child routine to its end inside the parent.
    struct ChildAwaiter {
        Handle child;
        // An empty or finished child does not suspend the parent; a stored error is still
        // rethrown.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            // The child shares the parent's task, so a wait inside it suspends the whole chain as
            // one routine.
            child.promise().task = parent.promise().task;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle}; }
    ChildAwaiter operator co_await() const&& noexcept { return {handle}; }

private:
    Handle handle;
};

// What a routine waits for; reusable and shareable (it keeps no state of its own).
struct WaitInstruction {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;
    std::function<bool()> predicate;

    // Wait(0) suspends too and resumes in a later frame at the earliest.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

WaitInstruction Wait(float seconds);            // game time
WaitInstruction WaitRealtime(float seconds);    // real time, unaffected by the time scale
WaitInstruction WaitUntil(std::function<bool()> predicate);
WaitInstruction WaitWhile(std::function<bool()> predicate);
WaitInstruction NextFrame();
WaitInstruction EndOfFrame();
WaitInstruction FixedStep();

}  // namespace engine
