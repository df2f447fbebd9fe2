// The ads facade keeps each caller's guarantee, first with the stand-in that never has an ad, then
// over a scripted source that misbehaves as networks do (double reports, a reward after the close).
#include <memory>
#include <string>
#include <vector>

#include "ScriptedAdsSource.h"
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "engine/SceneObject.h"

namespace {

using Tesk::Api::Ads::Mediation;
using testads::ScriptedSource;

class AdsFacade : public TestWorld {
protected:
    AdsManager& Ads() { return *AdsManager::Instance(); }
    // The address is taken before the move, because the facade owns the source from then on and
    // `made` is left null. The reference holds as long as the facade keeps this source.
    ScriptedSource& Script() {
        auto made = std::make_unique<ScriptedSource>();
        auto* raw = made.get();
        Ads().SetSource(std::move(made));
        return *raw;
    }
    // Gives the text a player could see: a missing overlay, a missing label or a label switched
    // off counts as no notice.
    std::string Notice() {
        auto* n = NoticeText::Instance();
        return n && n->noticeText && n->noticeText->gameObject().activeSelf() ? n->noticeText->text : "";
    }
    int success = 0, closes = 0;
    std::function<void()> Success() {
        return [this] { ++success; };
    }
    std::function<void()> Closed() {
        return [this] { ++closes; };
    }
};

TEST_F(AdsFacade, WithNoAdReadyARewardIsNeverGrantedAndTheCloseComesAtOnce) {
    struct Case {
        bool showMsg;
        const char* notice;
    };
    for (const Case& c : {Case{true, AdsManager::AdNotAvailable}, Case{false, ""}}) {
        SCOPED_TRACE(c.showMsg ? "asked for the notice" : "no notice");
        // A new engine per case, so the first case's notice cannot still be up when the second
        // expects none. The counters live in the fixture and outlast the engine, so they are reset
        // by hand.
        RestartEngine();
        success = closes = 0;
        EXPECT_FALSE(Ads().HasRewardVideo());
        Ads().ShowRewardVideo("home_gift", Success(), Closed(), c.showMsg);
        EXPECT_EQ(success, 0);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(Notice(), c.notice);
        if (*c.notice) {
            EXPECT_LT(NoticeText::Instance()->noticeText->outlineColor.r, 0.5f) << "not as an error";
        }
        Ads().ShowRewardVideo("levelup", nullptr, nullptr, c.showMsg);   // either callback may be absent
    }
}

TEST_F(AdsFacade, WithNoAdReadyTheBootFlowsCallbacksStillRunOnce) {
    int interstitial = 0, appOpen = 0;
    // No source is installed here, so the default one answers. The callbacks run inside the calls:
    // the counts are checked with no frame stepped.
    Ads().ShowInterstitial("AppResume", [&] { ++interstitial; }, false);
    Ads().ShowAOA("AppOpen", [&] { ++appOpen; });
    EXPECT_EQ(interstitial, 1);
    EXPECT_EQ(appOpen, 1);
    EXPECT_FALSE(Ads().HasAOA());
    EXPECT_FALSE(Ads().AoaOpenEnable());
    EXPECT_FALSE(Ads().IsAdShowing());
    Ads().ShowBanner("home");
    EXPECT_TRUE(Ads().IsBannerOnBottom());
    EXPECT_EQ(Ads().GetBannerHeight(), 0);
}

TEST_F(AdsFacade, ARewardIsGrantedAtMostOnceAndTheCloseExactlyOnceWhateverTheNetworkReports) {
    auto& script = Script();
    Ads().ShowRewardVideo("offer", Success(), Closed(), true);
    EXPECT_EQ(script.shown, std::vector<std::string>{"offer"});
    EXPECT_EQ(success + closes, 0) << "nothing until the ad reports";
    // Copies of this show's callbacks, since the next show puts its own into the same fields.
    auto earned = script.earned, closed = script.closed;
    closed();
    earned();   // some networks report the reward after the close: still the player's
    earned();
    closed();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Notice(), "");

    Ads().ShowRewardVideo("levelup", Success(), Closed(), true);
    // This is the second show's close, with no reward reported, so `success` stays at 1 and
    // `closes` goes from 1 to 2. The first ad's spent callbacks must not block those of a new
    // show.
    script.closed();
    EXPECT_EQ(success, 1) << "an ad closed before the end grants nothing";
    EXPECT_EQ(closes, 2);
}

TEST_F(AdsFacade, InterstitialAndAppOpenCallbacksRunOnceWhenTheAdCloses) {
    auto& script = Script();
    int calls = 0;
    Ads().ShowAOA("AppOpen", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    script.closed();
    // A repeated report for the same ad must add nothing: the app-open ad brings `calls` to 1 and
    // the interstitial to 2, so counting this one would end at 3.
    script.closed();
    Ads().ShowInterstitial("AppResume", [&] { ++calls; }, true);
    script.closed();
    EXPECT_EQ(calls, 2);
}

TEST_F(AdsFacade, TheSourcesReportsReachTheListeners) {
    Script();
    int available = 0;
    std::vector<float> heights;
    Ads().onRewardVideoAvailable.AddListener([&] { ++available; });
    Ads().onBannerHeightChanged.AddListener([&](Mediation, float h) { heights.push_back(h); });
    // The test makes the reports on the facade itself, since the scripted source sends none. The
    // listeners have run by the time each call returns, as no frame is stepped before the checks.
    Ads().RewardVideoAvailable();
    Ads().BannerHeightChanged(Mediation::appLovin, 50);
    Ads().BannerHeightChanged(Mediation::appLovin, 0);
    EXPECT_EQ(available, 1);
    EXPECT_EQ(heights, (std::vector<float>{50, 0}));
    EXPECT_FALSE(AdsManager::PauseInsideApp());
    AdsManager::SetPauseInsideApp(true);
    EXPECT_TRUE(AdsManager::PauseInsideApp());
}

TEST_F(AdsFacade, TheLogLinesFollowTheSwitch) {
    Ads().ShowRewardVideo("home_gift", nullptr, nullptr, false);
    EXPECT_FALSE(log.HasDebug("[Ads] "));
    Ads().SetLogEnable(true);
    Ads().ShowRewardVideo("home_gift", nullptr, nullptr, false);
    EXPECT_TRUE(log.HasDebug("[Ads] ShowRewardVideo placement=home_gift: no rewarded video ready"));
}

TEST_F(AdsFacade, TheFacadeSurvivesASceneLoad) {
    auto* ads = &Ads();
    World().NewScene("Next");
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), ads);
}

}  // namespace
