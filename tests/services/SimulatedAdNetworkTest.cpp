// The simulated ad networks: what `--ads` takes (and the errors it says), loads that answer after
// their latency on the engine's clock with fill and failure drawn from the run's seed (so a run
// repeats), callbacks on a worker thread when asked, full-screen ads that pay, play and reward
// only when played to their end.
#include <thread>

#include "TestWorld.h"
#include "engine/Random.h"
#include "services/AdNetworks.h"
#include "services/AdStage.h"

using services::AdKind;
using services::AdNetworkSettings;
using services::SimulatedAdNetwork;

namespace {

struct ChoiceCase {
    const char* choice;
    const char* error;   // "" when it reads
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.choice; }

class AdsChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Parse has two outputs that must agree: the optional is empty exactly when the error text is not.
// The text is compared in full, so rewording a message in the settings parser means changing its
// case here too.
TEST_P(AdsChoice, ReadsOrSaysWhatIsWrong) {
    std::string error;
    auto s = AdNetworkSettings::Parse(GetParam().choice, error);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(s.has_value(), std::string(GetParam().error).empty());
}

INSTANTIATE_TEST_SUITE_P(Choices, AdsChoice,
                         ::testing::Values(ChoiceCase{"off", ""}, ChoiceCase{"fill=0.8,latency=1.5,fail=0.1", ""},
                                           ChoiceCase{"thread=main,length=3", ""}, ChoiceCase{"fill=1.5", "fill=1.5 is out of range (0 to 1)"},
                                           ChoiceCase{"fill=lots", "fill takes a number, not 'lots'"},
                                           ChoiceCase{"speed=2", "unknown key 'speed' (known: fill, fail, latency, start, length, showfail, revenue, thread)"},
                                           ChoiceCase{"fill=0.5,,", "'' is not key=value"},
                                           ChoiceCase{"thread=fibre", "thread takes worker or main, not 'fibre'"},
                                           ChoiceCase{"/no/such/file.json", "/no/such/file.json cannot be read (give off, key=value pairs or a JSON file)"}));

// A stage that records and lets the test end the ad.
struct RecordingStage : services::AdStage {
    // Kept rather than called inside ShowFullScreen, so the ad stays open until the test ends it.
    // The argument says whether it was played to its end, and the test may call it more than once.
    std::function<void(bool)> ended;
    std::function<void()> clicked;
    int shown = 0;
    void ShowFullScreen(const FullScreen&, std::function<void()> c, std::function<void(bool)> e) override {
        ++shown;
        clicked = std::move(c);
        ended = std::move(e);
    }
    void ShowBanner(const std::string&, const std::string&, bool, float, std::function<void()>) override {}
    void HideBanner(const std::string&) override {}
    // Consent and review answer within the call itself, so neither can hold up a test that uses
    // this stage.
    void ShowConsentForm(std::function<void(bool)> answered) override { answered(true); }
    void ShowReview(std::function<void()> done) override { done(); }
};

class Network : public TestWorld {
protected:
    // The choice must be one that Parse accepts, because the optional is dereferenced without a
    // check. The settings are put in force before the network is asked for.
    SimulatedAdNetwork& Admob(const std::string& choice) {
        std::string error;
        AdNetworkSettings::ChooseForRun(*AdNetworkSettings::Parse(choice, error));
        return services::AdNetworks::Instance().Admob();
    }
    void Pump(double seconds) {   // on from the clock's last reading
        // The `<=` takes one step more than the quotient: Pump(0.1) makes 6 steps and moves the
        // clock by 0.12, Pump(2) makes 101 and moves it by 2.02. The extra step carries the clock
        // past the asked time even when adding 0.02 repeatedly rounds a little low.
        for (int i = 0; i <= static_cast<int>(seconds / 0.02); ++i) services::AdNetworks::Instance().Pump(clock += 0.02);
    }
    // An absolute reading, not a step: the networks are handed the time itself, so it has to keep
    // growing across calls to Pump within one engine run.
    double clock = 0;
    // What 40 loads of one unit answered, in order: 'a' filled, 'n' no fill, 'f' failed.
    std::string Draws(uint64_t seed, const std::string& choice) {
        // Each call starts from a new engine, a clock at 0 and a fresh seed, set before the first
        // load. Without the restart, a second call with the same seed could carry over state from
        // the first and the comparison would prove nothing.
        RestartEngine();
        clock = 0;
        engine::Random::SetSeed(seed);
        auto& net = Admob(choice);
        std::string answers;
        // The callbacks write to the local `answers` by reference, so all 40 must have run before
        // this method returns. The callers use latency=1 and Pump(2) reaches 2.02, which leaves
        // ample room; thread=main keeps the appends on the test's own thread.
        for (int i = 0; i < 40; ++i)
            net.Load("unit", AdKind::Interstitial, [&answers](std::optional<services::AdError> e) {
                // No error means the ad was filled, code 3 means the network had nothing to fill
                // with, and any other code counts as a failure.
                answers += !e ? 'a' : e->code == 3 ? 'n' : 'f';
            });
        Pump(2);
        return answers;
    }
};

TEST_F(Network, ALoadAnswersAfterItsLatencyOnTheEnginesClockOnAWorkerThread) {
    // With fill=1 and fail=0 the draw cannot change the outcome, so only the latency and the
    // thread are under test.
    auto& net = Admob("latency=1.5,fill=1,fail=0,thread=worker");
    std::thread::id answeredOn;
    bool answered = false;
    // Both locals are written on the worker and read straight after Pump, so the test relies on
    // the callback having finished by the time Pump returns.
    net.Load("unit", AdKind::Rewarded, [&](std::optional<services::AdError> e) {
        answered = !e;
        answeredOn = std::this_thread::get_id();
    });
    // The readings sit on either side of the limit: at 1.49 the load is still open, and at exactly
    // 1.5 it is answered, so the latency counts as reached when the clock equals it.
    services::AdNetworks::Instance().Pump(1.49);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(net.IsReady("unit"));
    services::AdNetworks::Instance().Pump(1.5);
    EXPECT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id()) << "as the SDKs do";
    EXPECT_TRUE(net.IsReady("unit"));
}

TEST_F(Network, TheSameSeedDrawsTheSameAnswersAndAnotherSeedOthers) {
    const std::string choice = "fill=0.6,fail=0.2,latency=1,thread=main";
    const auto first = Draws(7, choice);
    EXPECT_EQ(Draws(7, choice), first);
    EXPECT_NE(Draws(8, choice), first);
    // Equal strings would also come from a network that gives one constant answer. Finding all
    // three letters in the first run shows that fill and failure are really drawn.
    EXPECT_NE(first.find('a'), std::string::npos);
    EXPECT_NE(first.find('n'), std::string::npos);
    EXPECT_NE(first.find('f'), std::string::npos);
    // With both chances at 0 every load ends as no fill: an ad that is not filled is reported
    // differently from a load that failed.
    EXPECT_EQ(Draws(7, "fill=0,fail=0,latency=1,thread=main"), std::string(40, 'n'));
}

TEST_F(Network, AFullScreenAdPaysOnOpeningAndRewardsOnlyWhenPlayedToItsEnd) {
    // Revenue is given per ad in whole currency units and paid out in micros, so 0.02 becomes 0.02
    // x 1,000,000 = 20000 in the expected list below.
    auto& net = Admob("fill=1,fail=0,latency=0,thread=main,revenue=0.02");
    RecordingStage stage;
    // The networks hold a pointer to this local stage, so it is taken away again at the end,
    // before the stage goes out of scope.
    services::AdNetworks::Instance().SetStage(&stage);
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "played to its end" : "closed early");
        // A load may be given no callback; its result is then seen through IsReady. Each round
        // needs its own load, since showing uses the ad up.
        net.Load("unit", AdKind::Rewarded, nullptr);
        Pump(0.1);
        ASSERT_TRUE(net.IsReady("unit"));
        std::vector<std::string> seen;
        SimulatedAdNetwork::ShowHandlers h;
        h.opened = [&] { seen.push_back("opened"); };
        h.paid = [&](services::AdRevenue r) { seen.push_back("paid " + std::to_string(r.valueMicros)); };
        h.rewarded = [&] { seen.push_back("rewarded"); };
        h.closed = [&] { seen.push_back("closed"); };
        net.Show("unit", "levelup", h);
        // Readiness ends with Show itself, while the ad is still open on the stage, not when it
        // closes.
        EXPECT_FALSE(net.IsReady("unit")) << "a shown ad is used up";
        ASSERT_TRUE(stage.ended);
        stage.ended(completed);
        stage.ended(completed);   // a doubled close is heard once
        // The order matters as well as the content: payment follows opening without waiting for
        // the end, and the reward comes before the close. An ad closed early still pays but gives
        // no reward.
        const std::vector<std::string> expected = completed ? std::vector<std::string>{"opened", "paid 20000", "rewarded", "closed"}
                                                            : std::vector<std::string>{"opened", "paid 20000", "closed"};
        EXPECT_EQ(seen, expected);
    }
    std::vector<std::string> failed;
    SimulatedAdNetwork::ShowHandlers h;
    h.failedToShow = [&](services::AdError e) { failed.push_back(std::to_string(e.code) + "_" + e.message); };
    // Both loaded ads were used up in the loop, so this Show finds nothing and reports through
    // failedToShow with code 4.
    net.Show("unit", "levelup", h);
    EXPECT_EQ(failed, std::vector<std::string>{"4_Ad not ready"});
    services::AdNetworks::Instance().SetStage(nullptr);
}

TEST_F(Network, TheShippedFileReadsAndAKeyListSetsOnlyItsKeys) {
    std::string error;
    auto shipped = AdNetworkSettings::ReadFile(AdNetworkSettings::ShippedFile(), error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_FALSE(shipped->off);
    auto s = AdNetworkSettings::Parse("fill=0.8,latency=1.5,fail=0.1", error);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->fill, 0.8);
    EXPECT_DOUBLE_EQ(s->fail, 0.1);
    // A key missing from the list keeps the value of a default-constructed AdNetworkSettings, not
    // zero and not the shipped file's value.
    EXPECT_DOUBLE_EQ(s->length, AdNetworkSettings{}.length);
    // Describe has to produce a text that Parse accepts, and describing the parsed result must
    // give the same text again. A new setting has to be handled by both or this comparison can
    // break.
    EXPECT_EQ(AdNetworkSettings::Parse(s->Describe(), error)->Describe(), s->Describe()) << "what it says reads back";
}

}  // namespace
