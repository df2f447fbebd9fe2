/*
 * Checks a queue that runs scheduled work on the main thread, one item per frame, and a cache of
 * wait objects. Tests schedule callbacks or routines, step the world by frames or seconds, and
 * look at what has run by then. Work may also wait for a delay or for the internet.
 */
#include <atomic>
#include <thread>

#include "TestWorld.h"
#include "engine/Platform.h"
#include "tesk/Excutor.h"
#include "tesk/Yielder.h"

using namespace engine;
using Tesk::Excutor;

namespace {
class Executor : public TestWorld {
protected:
    void SetUp() override {
        // Creates the executor before anything is scheduled, so worker threads do not become the
        // ones to create it.
        Excutor::Instance();
    }
};
using Yielders = TestWorld;
}  // namespace

TEST_F(Executor, CallbacksQueuedTogetherRunOnePerFrameInOrder) {
    std::vector<int> ran;
    Excutor::Schedule([&] { ran.push_back(1); });
    Excutor::Schedule([&] { ran.push_back(2); });
    Excutor::Schedule<int>([&](int v) { ran.push_back(v); }, 3);
    Excutor::Schedule(std::function<void()>{});  // missing task: nothing
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(Executor, DelaysUseRealTimeSoAFrozenGameStillRunsThem) {
    int ran = 0;
    Time::SetTimeScale(0);
    Excutor::Schedule([&] { ++ran; }, 2.0f);
    // The checks stand at 1.9 and 2.1 seconds, either side of the 2 second delay, so frame
    // rounding cannot decide the result.
    Seconds(1.9f);
    EXPECT_EQ(ran, 0);
    Seconds(0.2f);
    EXPECT_EQ(ran, 1);
}

TEST_F(Executor, InternetWaitHoldsWorkUntilTheDeviceIsOnline) {
    int ran = 0;
    Platform::SetInternetReachable(false);
    Excutor::Schedule([&] { ++ran; }, 0, true);
    Seconds(3);
    EXPECT_EQ(ran, 0);
    Platform::SetInternetReachable(true);
    Frames(3);
    EXPECT_EQ(ran, 1);
}

TEST_F(Executor, RoutinesAreStartedOnePerFrameOnTheExecutor) {
    std::vector<std::string> trace;
    // The id is taken by value because the routine outlives the call; trace is reached through the
    // closure, so body must stay alive while the routines run.
    auto body = [&](std::string id) -> Routine {
        trace.push_back(id + "-start");
        co_await NextFrame();
        trace.push_back(id + "-end");
    };
    Excutor::Schedule(body("a"));
    Excutor::Schedule(body("b"));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a-start"}));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a-start", "b-start", "a-end"}));
}

TEST_F(Executor, WorkScheduledFromOtherThreadsAllRunsOnTheMainThread) {
    std::atomic<int> ran{0};
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 25; ++i)
                Excutor::Schedule([&] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    ++ran;
                });
        });
    for (auto& w : workers) w.join();
    // Four threads queue 25 callbacks each, and at one per frame the 100 need all 100 frames.
    Frames(100);
    EXPECT_EQ(ran.load(), 100);
    EXPECT_FALSE(offMain.load());
}

TEST_F(Executor, AnErrorInACallbackIsReportedAndLaterWorkStillRuns) {
    int ran = 0;
    Excutor::Schedule([] { throw std::runtime_error("task failed"); });
    Excutor::Schedule([&] { ++ran; });
    Frames(2);
    EXPECT_TRUE(log.HasError("task failed"));
    EXPECT_EQ(ran, 1);
}

TEST_F(Yielders, WaitsAreSharedPerDuration) {
    // Addresses are compared: equal durations share one object, 250 ms counts as 0.25 s, and the
    // real-time waits are kept apart from the scaled ones.
    EXPECT_EQ(&Tesk::Yielder::Wait(0.5f), &Tesk::Yielder::Wait(0.5f));
    EXPECT_NE(&Tesk::Yielder::Wait(0.5f), &Tesk::Yielder::WaitRealtime(0.5f));
    EXPECT_EQ(&Tesk::Yielder::WaitForMiliseconds(250), &Tesk::Yielder::Wait(0.25f));
    EXPECT_EQ(Tesk::Yielder::WaitRealtime(0.5f).kind, WaitKind::Realtime);
}
