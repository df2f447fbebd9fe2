/*
 * Checks when routines, which are C++ coroutines run by a component, start, wait, resume and end.
 * The tests start them on the host made in SetUp, advance time by hand, and read counters or a
 * trace that the routines fill through references. Those locals and the lambdas behind the
 * routines must therefore outlive the last resume.
 */
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

struct Host : Component {};

class Routines : public TestWorld {
protected:
    Host* host = nullptr;
    void SetUp() override {
        host = Make("host")->AddComponent<Host>();
    }
};

// Adds one after each finished wait, so n tells how many waits have ended. The wait is copied into
// the coroutine, while n stays the caller's variable.
Routine Count(int& n, WaitInstruction wait, int times) {
    for (int i = 0; i < times; ++i) {
        co_await wait;
        ++n;
    }
}

}  // namespace

TEST_F(Routines, RunAtOnceUntilTheFirstWaitAndResumeInLaterFrames) {
    int n = 0;
    // Kept in a named variable because the coroutine reaches its captures through the lambda
    // object, which must still exist at each resume.
    auto body = [&]() -> Routine {
        ++n;
        co_await NextFrame();
        ++n;
        co_await NextFrame();
        ++n;
    };
    auto handle = host->StartRoutine(body());
    EXPECT_EQ(n, 1);
    Frames(1);
    EXPECT_EQ(n, 2);
    Frames(1);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(host->IsRoutineRunning(handle));
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    int game = 0, real = 0;
    host->StartRoutine(Count(game, Wait(1.0f), 1));
    host->StartRoutine(Count(real, WaitRealtime(1.0f), 1));
    Time::SetTimeScale(0);
    // 1.5 s of real time pass the 1 s wait, while game time gains nothing at scale zero.
    Seconds(1.5f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(game, 0);
    // Together with the 0.5 s before, game time reaches 1.05 s, just past the 1 s wait.
    Seconds(0.55f);
    EXPECT_EQ(game, 1);
}

TEST_F(Routines, ATimedWaitResumesOnTheFirstFrameWhoseTimeReachesItsDeadlineExactly) {
    struct Case {
        const char* name;
        WaitInstruction wait;
        int startAfter;   // frames of 0.25 s before the routine starts
        int resumesOn;    // the frame it resumes in
    };
    // Started after one frame, at 0.25 s, a 0.5 s wait is due at 0.75 s, which is frame 3. These
    // times are exact in binary, so the deadline is met by equality and not by rounding.
    const Case cases[] = {
        {"game time", Wait(0.5f), 0, 2},
        {"real time", WaitRealtime(0.5f), 0, 2},
        {"game time, from a later start", Wait(0.5f), 1, 3},
        {"real time, from a later start", WaitRealtime(0.5f), 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        // The restart gives a new world, so the host must be made again.
        SetUp();
        Frames(c.startAfter, 0.25f);
        int resumed = 0;
        host->StartRoutine(Count(resumed, c.wait, 1));
        int frame = c.startAfter;
        // The limit of 10 ends the loop if the routine does not resume.
        while (resumed == 0 && frame < 10) {
            Frames(1, 0.25f);
            ++frame;
        }
        EXPECT_EQ(frame, c.resumesOn);
    }
}

TEST_F(Routines, ConditionWaitsAndNestedRoutinesRunInOrder) {
    std::vector<std::string> trace;
    bool open = false;
    auto child = [&]() -> Routine {
        trace.push_back("child-start");
        co_await WaitUntil([&] { return open; });
        trace.push_back("child-end");
    };
    auto parent = [&]() -> Routine {
        trace.push_back("parent-start");
        co_await child();
        trace.push_back("parent-after-child");
        co_await WaitWhile([&] { return open; });
        trace.push_back("parent-end");
    };
    host->StartRoutine(parent());
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child-start"}));
    // One frame finishes the child and carries the parent on to its own wait, which holds because
    // open is still true.
    open = true;
    Frames(1);
    EXPECT_EQ(trace.back(), "parent-after-child");
    open = false;
    Frames(1);
    EXPECT_EQ(trace.back(), "parent-end");
}

TEST_F(Routines, FixedStepAndEndOfFrameWaitsResumeAtTheirPointOfTheFrame) {
    struct Marker : Component {
        std::vector<std::string>* trace;
        void OnFixedUpdate() override { trace->push_back("fixed"); }
        void OnLateUpdate() override { trace->push_back("late"); }
    };
    std::vector<std::string> trace;
    Make("m")->AddComponent<Marker>()->trace = &trace;
    auto body = [&]() -> Routine {
        co_await FixedStep();
        trace.push_back("after-fixed");
        co_await EndOfFrame();
        trace.push_back("end-of-frame");
    };
    host->StartRoutine(body());
    World().Step(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "after-fixed", "late", "end-of-frame"}));
}

TEST_F(Routines, StoppingWorksFromOutsideAndFromInsideTheRoutine) {
    int outside = 0, inside = 0;
    auto h = host->StartRoutine(Count(outside, NextFrame(), 100));
    Frames(2);
    host->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(outside, 2);

    auto selfStopping = [&]() -> Routine {
        for (;;) {
            ++inside;
            // The routine stops itself while running: it goes on to the co_await and is not
            // resumed, so inside stays at 3.
            if (inside == 3) host->StopAllRoutines();
            co_await NextFrame();
        }
    };
    host->StartRoutine(selfStopping());
    Frames(5);
    EXPECT_EQ(inside, 3);
}

TEST_F(Routines, AnErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    int other = 0;
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    host->StartRoutine(failing());
    // Started after the failing routine and due in the same frames, so it shows that the error
    // does not cut the frame short.
    host->StartRoutine(Count(other, NextFrame(), 3));
    Frames(3);
    EXPECT_TRUE(log.HasError("boom"));
    EXPECT_EQ(other, 3);
}

TEST_F(Routines, InactiveObjectsCannotStartRoutines) {
    int n = 0;
    host->gameObject().SetActive(false);
    // The refused start returns an empty handle.
    EXPECT_FALSE(host->StartRoutine(Count(n, NextFrame(), 1)));
    Frames(2);
    EXPECT_EQ(n, 0);
}

namespace {
struct Target : Component {};
// The Ref is copied into the coroutine and tested after each wait, so it must stay valid across
// suspensions.
Routine WatchTarget(Ref<Target> target, int& seen) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame();
        if (target) ++seen;
    }
}
}  // namespace

TEST_F(Routines, ChildRoutinesTakingRefsByValueFinishOrStopCleanly) {
    auto* target = Make("target")->AddComponent<Target>();
    int seen = 0, after = 0;
    auto parent = [&]() -> Routine {
        co_await WatchTarget(Ref<Target>(target), seen);
        // Here the raw pointer is converted to a Ref for the call; the line above passes a
        // ready-made one.
        co_await WatchTarget(target, seen);
        ++after;
    };
    host->StartRoutine(parent());
    // Two children with three waits each need six frames; the seventh is spare.
    Frames(7);
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(after, 1);

    // Stopped while inside the child: both frames go once (ASan would see a second free).
    auto stopped = host->StartRoutine(parent());
    // Two frames leave the parent inside its first child, which has three waits.
    Frames(2);
    host->StopRoutine(stopped);
    Destroy(&target->gameObject());
    Frames(3);
    EXPECT_EQ(after, 1);
}
