// The two analytics back-ends take calls at any time, hold them until their SDK is ready and then
// deliver them in the order they came; one that never becomes ready keeps its queue and the game
// goes on. A run that ends while they hold calls still delivers them.
#include <algorithm>
#include <filesystem>
#include <thread>

#include "TestWorld.h"
#include "engine/TempFolder.h"
#include "analytics/AnalyticsTestSupport.h"
#include "tesk/TeskConfig.h"

using Tesk::Api::Analytics::ParameterBuilder;
using Tesk::Api::Analytics::TeskByteBrewAnalytics;
using Tesk::Api::Analytics::TeskFirebaseAnalytic;

namespace {

// Readiness depends on two clocks here: frames drive the game, while the back-ends' start
// latencies run in real time, so the tests have to advance both.
class AnalyticsBackEnds : public TestWorld {
protected:
    void SetUp() override { Tesk::Excutor::Instance(); }
    // Alternates one frame with a short real sleep until both back-ends report ready or the
    // real-time limit runs out. Running out raises no failure here, which is why the caller
    // asserts AnalyticsReady() afterwards.
    void UntilReady(double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!AnalyticsReady() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

}  // namespace

TEST_F(AnalyticsBackEnds, CallsMadeBeforeReadyAreDeliveredInOrderOnceReady) {
    // Two different latencies let the back-ends become ready at different moments, so each queue
    // has to be released by its own SDK's answer.
    services::FirebaseApp::Instance().SetLatency(0.1);
    services::ByteBrew::Instance().SetLatency(0.15);
    auto* firebase = TeskFirebaseAnalytic::Instance();
    auto* byteBrew = TeskByteBrewAnalytics::Instance();
    firebase->LogEvent("first", ParameterBuilder::Create("n", 1));
    firebase->SetUserProperty("days_played", "1");
    firebase->LogEvent("second", "placement", "home");
    // One LogException call takes two places in the queue: a crash-log line and an "exception"
    // event. That is why four calls on Firebase give Queued() == 5 below.
    firebase->LogException("Room", "OnClean", "no cleaner");
    byteBrew->LogEvent("first", "placement", "home");
    byteBrew->SetUserProperty("days_played", "1");
    byteBrew->LogProgressStart("FTUE_Tut", "step_1");
    Frames(1);
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(firebase->Queued(), 5u);
    EXPECT_EQ(byteBrew->Queued(), 3u);

    UntilReady();
    ASSERT_TRUE(AnalyticsReady());
    auto lines = Delivered();
    std::vector<std::string> fromFirebase, fromByteBrew;
    // Order is promised within one back-end only, so the lines are split by their prefix before
    // they are compared. A comparison of the mixed list would depend on which SDK answered first.
    for (const auto& line : lines) (line.starts_with("firebase") ? fromFirebase : fromByteBrew).push_back(line);
    EXPECT_EQ(fromFirebase, (std::vector<std::string>{R"(firebase event first {"n":"1"})",
                                                      R"(firebase user_property days_played {"value":"1"})",
                                                      R"(firebase event second {"placement":"home"})",
                                                      R"(firebase crash_log log {"message":"[Room.OnClean] exception: no cleaner"})",
                                                      R"(firebase event exception {"errormsg":"no cleaner"})"}));
    EXPECT_EQ(fromByteBrew, (std::vector<std::string>{R"(bytebrew event first {"placement":"home"})",
                                                      R"(bytebrew user_property days_played {"value":"1"})",
                                                      R"(bytebrew progression step_1 {"status":"started","environment":"FTUE_Tut","stage":"step_1"})"}));
    EXPECT_TRUE(log.HasDebug("[BYTEBREW] Prepare Initialize.."));
    EXPECT_TRUE(log.HasDebug("[BYTEBREW] Initialized"));
}

TEST_F(AnalyticsBackEnds, ABackEndThatNeverStartsKeepsItsQueueAndTheGameGoesOn) {
    services::FirebaseApp::Instance().SetScriptedStatus(services::DependencyStatus::UnavailableInvalid);
    services::ByteBrew::Instance().SetInitialisationFails(true);
    auto* firebase = TeskFirebaseAnalytic::Instance();
    auto* byteBrew = TeskByteBrewAnalytics::Instance();
    // The same call three times must leave three entries: the queue neither merges duplicates nor
    // drops the older ones.
    for (int i = 0; i < 3; ++i) {
        firebase->LogEvent("tap");
        byteBrew->LogEvent("tap");
    }
    // Game time, real time and then a few more frames all pass, so that a failed start has had the
    // chance to be answered and noticed before the queues are counted.
    Seconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Frames(5);
    EXPECT_EQ(firebase->Queued(), 3u);
    EXPECT_EQ(byteBrew->Queued(), 3u);
    EXPECT_TRUE(Delivered().empty());
    EXPECT_TRUE(log.HasError("Could not resolve all Firebase dependencies: UnavailableInvalid"));
}

// A short run (a screenshot of 3 game seconds takes a tenth of a real one) ends before the SDKs
// have started: what the back-ends hold reaches the profile's database all the same, and a start
// that never comes costs one line per back-end instead of the calls vanishing without a word.
TEST_F(AnalyticsBackEnds, CallsHeldWhenTheRunEndsAreDeliveredOnceTheSdksAnswer) {
    struct Case {
        const char* what;
        bool starts;
        // Held in sorted order, since the test sorts what it reads before comparing.
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {"starts still in flight", true,
         {R"(bytebrew event open_app {})", R"(bytebrew progression step_1 {"status":"started","environment":"FTUE_Tut","stage":"step_1"})",
          R"(firebase event open_app {})", R"(firebase user_property days_played {"value":"1"})"}},
        {"starts that fail", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an engine of its own. The framework calls SetUp once per test and not
        // once per case, so it is called by hand below, after the restart.
        RestartEngine();
        TempFolder folder;
        // The profile lies in a real folder so that the database file can still be opened after
        // the engine that wrote it has ended.
        engine::Prefs::OpenProfile(folder.Path());
        SetUp();
        // Long enough that neither SDK has answered when the run ends a few lines further down;
        // with a short latency the queues could empty in the normal way and the case would prove
        // nothing.
        services::FirebaseApp::Instance().SetLatency(0.2);
        services::ByteBrew::Instance().SetLatency(0.3);
        if (!c.starts) {
            services::FirebaseApp::Instance().SetScriptedStatus(services::DependencyStatus::UnavailableMissing);
            services::ByteBrew::Instance().SetInitialisationFails(true);
        }
        auto* firebase = TeskFirebaseAnalytic::Instance();
        auto* byteBrew = TeskByteBrewAnalytics::Instance();
        firebase->LogEvent("open_app");
        firebase->SetUserProperty("days_played", "1");
        byteBrew->LogEvent("open_app");
        byteBrew->LogProgressStart("FTUE_Tut", "step_1");
        // Two calls per back-end, the same 2 that the error lines below must name.
        ASSERT_EQ(firebase->Queued() + byteBrew->Queued(), 4u);
        // Cleared last, so the error checks see only what the ending run writes.
        log.Clear();
        RestartEngine();   // the run ends before its first frame
        std::vector<std::string> lines;
        // With failed starts there may be no database file at all. The list then stays empty,
        // which is what that case expects.
        if (std::filesystem::exists(folder / "analytics.sqlite3"))
            for (const auto& record : services::AnalyticsStore::ReadFile(folder / "analytics.sqlite3", {}).records) lines.push_back(Line(record));
        std::sort(lines.begin(), lines.end());   // the back-ends' order between them is theirs
        EXPECT_EQ(lines, c.delivered);
        // Comparing with !c.starts checks both directions: the line must be there when the start
        // failed and must be absent when the calls were delivered.
        EXPECT_EQ(log.HasError("[FIREBASE] 2 calls made before Firebase was available were not sent"), !c.starts);
        EXPECT_EQ(log.HasError("[BYTEBREW] 2 calls made before the SDK was initialised were not sent"), !c.starts);
    }
}

TEST_F(AnalyticsBackEnds, EachCallWritesItsLogLineWhenItIsMade) {
    // A static switch that outlives the test's own objects, so it is turned off again right after
    // the calls and before the checks.
    TeskConfig::LogEnable = true;
    ReadyTracking();
    auto* firebase = TeskFirebaseAnalytic::Instance();
    // The two forms of LogEvent are logged differently: a builder prints as "para:(level=1),
    // (play_times=2)", a single pair as "[count:3]". ByteBrew's line gives only the number of
    // parameters.
    firebase->LogEvent("level_start", ParameterBuilder::Create("level", "1").Add("play_times", uint64_t{2}));
    firebase->LogEvent("ping", "count", int64_t{3});
    firebase->SetUserProperty("level", "2");
    TeskByteBrewAnalytics::Instance()->LogEvent("loading_end", ParameterBuilder::Create("duration", "0.5"));
    TeskConfig::LogEnable = false;
    EXPECT_TRUE(log.HasDebug("[FIREBASE] Event: level_start, para:(level=1), (play_times=2)"));
    EXPECT_TRUE(log.HasDebug("[FIREBASE] Event: ping [count:3]"));
    EXPECT_TRUE(log.HasDebug("[FIREBASE] UserProperty: name=level, property=2"));
    EXPECT_TRUE(log.HasDebug("[BYTEBREW] eventName=loading_end, paraCount=1"));
}
