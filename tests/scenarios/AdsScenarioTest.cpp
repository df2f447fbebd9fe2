// The shipped inn with its advertising, played as a person plays it: the boot's consent form is
// answered by a tap over the loading screen, the app-open ad shows as the inn comes and is closed
// with its button, the banner
// takes the room the safe area keeps; a rewarded ad watched to its end pays once, one closed
// early pays nothing; loads that fail are retried with a growing wait and an ad comes once the
// network fills again; interstitials wait out their capping; a refused consent starts no ads.
// The networks are the simulated ones, set as `--ads` would set them.
#include <memory>
#include <optional>

#include <chrono>
#include <thread>

#include "../ScreenTaps.h"
#include "../analytics/AnalyticsTestSupport.h"
#include "InnScenario.h"
#include "ads/AdStageView.h"
#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "app/overlays/LoadingMask.h"
#include "app/overlays/NoticeText.h"
#include "app/screens/SafeArea.h"
#include "engine/Platform.h"
#include "frontend/headless/BootSequence.h"
#include "services/AdNetworks.h"
#include "services/DesktopNotifications.h"
#include "services/Workers.h"
#include "tesk/remote/RemoteConfig.h"
#include "tesk/TimeFreeze.h"

using namespace engine;

namespace {

constexpr int Width = 540, Height = 960;
const std::string Stage = "AdStageView";

class AdsInInn : public InnScenario {
protected:
    // The boot of a start on the shipped inn, with the networks set by `ads` (an `--ads` value).
    void Boot(const std::string& ads = "fill=1,fail=0,latency=1,start=0.5,length=5,thread=worker") {
        Platform::SetScreenSize(Width, Height);
        Platform::SetSafeArea({0, 0, Width, Height});
        std::string error;
        auto settings = services::AdNetworkSettings::Parse(ads, error);
        ASSERT_TRUE(settings) << error;
        services::AdNetworkSettings::ChooseForRun(*settings);
        Prefs::UseInMemory();
        // The services' starts and the remote fetch answered within the frame they were asked in,
        // as headless does: on a fast step their threads could miss a wait counted in game time.
        services::Workers::AnswerAtOnce(true);
        services::DesktopNotifications::Instance().Record();
        // The loading screen loads the inn behind the consent form; the app-open ad comes as
        // the inn is shown.
        frontend::BootSequence::Begin("", 20261223);
        stage = AdStageView::Instance();
        ASSERT_NE(stage, nullptr);
    }
    AdsManager& Ads() { return *AdsManager::Instance(); }
    AdsPolicy& Policy() { return static_cast<AdsPolicy&>(Ads().Source()); }
    // Steps real time (the consent form and the ads run with the game frozen too) until `done`.
    template <class F> bool RunUntil(F&& done, double seconds) {
        const double until = Time::realtimeSinceStartup() + seconds;
        while (!done()) {
            if (Time::realtimeSinceStartup() > until) return false;
            Step();
        }
        return true;
    }
    void RunFor(double seconds) { RunUntil([] { return false; }, seconds); }
    bool Tap(const std::string& path) { return screentaps::Tap(Stage + "/" + path); }
    void AcceptConsent() {
        ASSERT_TRUE(RunUntil([this] { return stage->ConsentShowing(); }, 10)) << "the consent form comes first";
        EXPECT_EQ(Time::timeScale(), 0) << "with the game frozen";
        EXPECT_TRUE(Tesk::LoadingMask::Instance()->IsShowing());
        ASSERT_TRUE(Tap("Consent/Panel/Accept"));
        ASSERT_TRUE(RunUntil([] { return !Tesk::TimeFreeze::Frozen(); }, 2));
    }
    // The app-open ad of the start, closed once its countdown ran out.
    void SitThroughAppOpen() {
        ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 10)) << "the app-open ad at start";
        RunFor(5.1);
        ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
        ASSERT_TRUE(RunUntil([this] { return !Ads().IsAdShowing(); }, 2));
    }
    void StartedAndServing() {
        Boot();
        AcceptConsent();
        SitThroughAppOpen();
        ASSERT_TRUE(RunUntil([this] { return Ads().HasRewardVideo(); }, 10)) << "a rewarded video loads";
    }
    struct Outcome {
        int success = 0, closed = 0;
    };
    std::shared_ptr<Outcome> AskForReward(const std::string& placement) {
        auto outcome = std::make_shared<Outcome>();
        Ads().ShowRewardVideo(placement, [outcome] { ++outcome->success; }, [outcome] { ++outcome->closed; }, true);
        return outcome;
    }
    std::string Notice() {
        auto* n = NoticeText::Instance();
        return n && n->noticeText && n->noticeText->gameObject().activeSelf() ? n->noticeText->text : "";
    }

    AdStageView* stage = nullptr;
};

TEST_F(AdsInInn, TheAppOpenAdShowsAtTheFirstStartAfterConsentAndTheBannerTakesItsRoom) {
    Boot();
    AcceptConsent();
    EXPECT_TRUE(Tesk::UserData::GDPRConsentRequested()) << "consent saved, so the ads policy goes on";
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 10));
    EXPECT_TRUE(Ads().IsAdShowing());
    EXPECT_TRUE(log.HasDebug("[AdsManager]: OnShowAdStart placement=AppOpen"));
    EXPECT_EQ(Tesk::LoadingMask::Instance()->contentText->text, "ADS");
    RunFor(5.1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close")) << "closed with its button";
    ASSERT_TRUE(RunUntil([this] { return !Ads().IsAdShowing(); }, 2));
    EXPECT_FALSE(Tesk::LoadingMask::Instance()->IsShowing()) << "the mask is gone with the ad";
    EXPECT_FALSE(stage->FullScreenShowing());

    ASSERT_TRUE(RunUntil([this] { return stage->BannerShowing(); }, 10)) << "then the banner, \"home\"";
    RunFor(0.2);
    EXPECT_GT(Ads().GetBannerHeight(), 0);
    auto* safe = World().FindObjectOfType<Tesk::SafeArea>();
    ASSERT_NE(safe, nullptr);
    EXPECT_FLOAT_EQ(safe->AppliedHeight(), Tesk::SafeArea::CanvasRatio() * Ads().GetBannerHeight())
        << "the screens keep the banner's room, and the banner fills it";
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(*stage->banner).sizeDelta.y, safe->AppliedHeight());
}

TEST_F(AdsInInn, ARewardedAdWatchedToItsEndPaysOnceAndOneClosedEarlyPaysNothing) {
    StartedAndServing();
    auto watched = AskForReward("levelup");
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 2));
    EXPECT_TRUE(stage->Rewarded());
    EXPECT_EQ(stage->countdown->text.rfind("Reward in ", 0), 0u) << stage->countdown->text;
    RunFor(5.1);
    EXPECT_EQ(stage->countdown->text, "Reward earned");
    EXPECT_EQ(watched->success, 0) << "nothing before the close";
    ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
    ASSERT_TRUE(RunUntil([&] { return watched->closed > 0; }, 2));
    RunFor(1);
    EXPECT_EQ(watched->success, 1);
    EXPECT_EQ(watched->closed, 1);
    EXPECT_EQ(Ads().RewardsGranted().at("levelup"), 1u);
    EXPECT_FALSE(Ads().IsAdShowing());
    // Reported as the analytics back-ends receive it (they start on wall-clock time).
    const auto reported = [] { return Delivered("ad_reward_completed"); };
    for (int i = 0; i < 300 && reported().empty(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(reported().empty());
    EXPECT_NE(reported().front().find("\"placement\":\"levelup\""), std::string::npos) << reported().front();
    const auto shows = Delivered("ad_reward_show");
    ASSERT_FALSE(shows.empty());
    EXPECT_NE(shows.front().find("\"ad_platform\":\"appLovin\""), std::string::npos) << "MAX serves rewarded video first: " << shows.front();
    EXPECT_FALSE(Delivered("tesk_ad_impression").empty()) << "and its revenue";

    ASSERT_TRUE(RunUntil([this] { return Ads().HasRewardVideo(); }, 15)) << "the next one loads after the close";
    auto early = AskForReward("offer");
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 2));
    RunFor(1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close")) << "closed with 4 s to go";
    ASSERT_TRUE(RunUntil([&] { return early->closed > 0; }, 2));
    RunFor(1);
    EXPECT_EQ(early->success, 0);
    EXPECT_EQ(early->closed, 1);
    EXPECT_FALSE(Ads().RewardsGranted().contains("offer"));
}

TEST_F(AdsInInn, LoadsThatFailAreRetriedWithAGrowingWaitAndAnAdComesOnceTheNetworkFills) {
    Boot("fill=0,fail=0,latency=0.5,start=0.5,length=5,thread=worker");
    AcceptConsent();
    ASSERT_TRUE(RunUntil([this] { return Policy().Admob() && Policy().Admob()->aoa; }, 2));
    // The slots' own lines, once the inn is shown and the remote answers of the start
    // ("ad_log_enable" among them, handed over one a frame) have all come.
    ASSERT_TRUE(RunUntil(frontend::BootSequence::Ended, 10));
    ASSERT_TRUE(RunUntil([] { return Tesk::RemoteConfig::Instance()->Available(); }, 10));
    RunFor(2);
    Ads().SetLogEnable(true);
    RunFor(40);
    EXPECT_FALSE(Ads().HasRewardVideo());
    // The fifth failure in a row waits 16 s, the sixth 32 s (the earlier ones come during boot,
    // before the log is on; the slot's own test has every wait).
    EXPECT_TRUE(log.HasDebug("[Ads.Admob.AOA] Request after 16s, retry=5"));
    EXPECT_TRUE(log.HasDebug("[Ads.Admob.AOA] Request after 32s, retry=6"));
    EXPECT_TRUE(log.HasError("[Ads.Admob.AOA] OnAdFailedToLoad errormsg=3_No fill"));

    auto none = AskForReward("upgrade_room");
    RunFor(0.5);
    EXPECT_EQ(Notice(), AdsManager::AdNotAvailable);
    EXPECT_EQ(none->success, 0);
    EXPECT_EQ(none->closed, 1);

    services::AdNetworks::Instance().EditSettings().fill = 1;
    ASSERT_TRUE(RunUntil([this] { return Ads().HasRewardVideo(); }, 90)) << "retried until a load fills";
    auto watched = AskForReward("home_gift");
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing() && stage->Rewarded(); }, 2));
    RunFor(5.1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
    ASSERT_TRUE(RunUntil([&] { return watched->closed > 0; }, 2));
    RunFor(0.5);
    EXPECT_EQ(watched->success, 1);
}

TEST_F(AdsInInn, InterstitialsWaitOutTheirCappingAndAReturnFromTheBackgroundIgnoresIt) {
    StartedAndServing();
    Tesk::UserData::SetPlayTimes(2);   // the shipped remote document wants two plays first
    ASSERT_TRUE(RunUntil([this] { return Policy().HasInterstitial(); }, 15));
    // The app-open ad at start was no interstitial: capping counts from the last interstitial (30 s)
    // and the last rewarded ad (20 s).
    int done = 0;
    Ads().ShowInterstitial("test", [&] { ++done; }, false);
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 2)) << "the first may show";
    RunFor(5.1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
    ASSERT_TRUE(RunUntil([&] { return done == 1; }, 2));
    ASSERT_TRUE(RunUntil([this] { return Policy().HasInterstitial(); }, 15));

    Ads().ShowInterstitial("test", [&] { ++done; }, false);
    EXPECT_EQ(done, 2) << "within 30 s of the last: the callback at once, no ad";
    RunFor(0.5);
    EXPECT_FALSE(stage->FullScreenShowing());

    Ads().OnApplicationPause(true);
    Policy().lastPauseTime -= 60;   // a minute away: past the resume capping of the shipped document (10 s)
    Ads().OnApplicationPause(false);
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 2)) << "the return shows one all the same";
    RunFor(5.1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
    RunFor(0.5);

    ASSERT_TRUE(RunUntil([this] { return Policy().InterCappingReady(); }, 40));
    Ads().ShowInterstitial("test", [&] { ++done; }, false);
    ASSERT_TRUE(RunUntil([this] { return stage->FullScreenShowing(); }, 2)) << "after the capping, again";
}

TEST_F(AdsInInn, AReturnAfterTappingAnAdShowsNoAdAndTheNextReturnDoes) {
    StartedAndServing();
    ASSERT_TRUE(RunUntil([this] { return stage->BannerShowing(); }, 10));
    ASSERT_TRUE(Tap("Safe/Banner")) << "the player taps the banner and leaves for the advertiser";
    RunFor(0.2);
    EXPECT_TRUE(AdsManager::PauseInsideApp());
    ASSERT_TRUE(RunUntil([this] { return Policy().HasAOA(); }, 15));

    auto away = [this] {
        Ads().OnApplicationPause(true);
        Policy().lastPauseTime -= 60;
        Ads().OnApplicationPause(false);
        RunFor(1);
    };
    away();
    EXPECT_FALSE(stage->FullScreenShowing()) << "back from the advertiser: no resume ad";
    EXPECT_FALSE(AdsManager::PauseInsideApp());
    away();
    EXPECT_TRUE(stage->FullScreenShowing()) << "the next return shows the app-open ad";
    EXPECT_TRUE(log.HasDebug("[AdsManager]: OnShowAdStart placement=AppResume"));
    RunFor(5.1);
    ASSERT_TRUE(Tap("FullScreen/Inner/Close"));
    RunFor(0.5);

    // In the first run, before the play count the remote switch asks for, a return shows nothing, not even the mask.
    Policy().adsResumeFromPlayedTime = 3;
    Tesk::UserData::SetPlayTimes(2);
    Ads().OnApplicationPause(true);
    Ads().OnApplicationPause(false);
    EXPECT_FALSE(Tesk::LoadingMask::Instance()->IsShowing());
}

TEST_F(AdsInInn, ARefusedConsentLetsTheGameRunAndStartsNoAds) {
    Boot();
    ASSERT_TRUE(RunUntil([this] { return stage->ConsentShowing(); }, 10));
    ASSERT_TRUE(Tap("Consent/Panel/Refuse"));
    ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1; }, 2)) << "the game runs again";
    EXPECT_FALSE(Tesk::LoadingMask::Instance()->IsShowing());
    RunFor(20);
    EXPECT_FALSE(Tesk::UserData::GDPRConsentRequested()) << "no consent saved";
    EXPECT_FALSE(stage->FullScreenShowing()) << "no app-open ad";
    EXPECT_FALSE(stage->BannerShowing());
    EXPECT_EQ(services::AdNetworks::Instance().Admob().Tally().loads, 0);
    EXPECT_EQ(services::AdNetworks::Instance().Max().Tally().loads, 0);
    auto none = AskForReward("levelup");
    EXPECT_EQ(none->success, 0);
    EXPECT_EQ(none->closed, 1);
    EXPECT_EQ(Notice(), AdsManager::AdNotAvailable);
}

TEST_F(AdsInInn, AConsentServiceThatFailsLeavesAdMobUnstartedAndTheGameRunning) {
    // The consent service is made with the run's networks: set it to fail before the boot asks it.
    std::string error;
    services::AdNetworkSettings::ChooseForRun(*services::AdNetworkSettings::Parse("fill=1,fail=0,latency=1,start=0.5", error));
    services::AdNetworks::Instance().Consent().updateError = "2_Network error";
    Boot("fill=1,fail=0,latency=1,start=0.5");
    ASSERT_TRUE(RunUntil([this] { return log.HasError("[Ads.Admob] UMP OnConsentInfoUpdated error: 2_Network error"); }, 10));
    ASSERT_TRUE(RunUntil([] { return !Tesk::TimeFreeze::Frozen(); }, 1)) << "the game runs again";
    EXPECT_FALSE(Tesk::LoadingMask::Instance()->IsShowing());
    EXPECT_FALSE(stage->ConsentShowing());
    RunFor(15);
    EXPECT_EQ(services::AdNetworks::Instance().Admob().Tally().loads, 0) << "AdMob is not started in this run";
    EXPECT_FALSE(stage->FullScreenShowing());
}

}  // namespace
