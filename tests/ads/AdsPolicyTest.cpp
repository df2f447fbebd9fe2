// The ads policy's rules that the whole-inn scenarios do not reach: the retry back-off, the
// settings' derived switches (a switch counts only with its unit id), the remote switches each
// network registers, interstitial capping from a fresh start, and the app-open ad handed only to
// the network that has it.
#include <memory>

#include "TestWorld.h"
#include "ads/AdSlot.h"
#include "ads/BannerSlot.h"
#include "ads/MRecSlot.h"
#include "ads/AdmobSettings.h"
#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "ads/ISSettings.h"
#include "ads/MaxSettings.h"
#include "app/UserDataProgress.h"
#include "engine/Platform.h"
#include "services/AdNetworks.h"
#include "tesk/remote/RemoteConfig.h"

using namespace Tesk::Api::Ads;

namespace {

// The count is set directly instead of making loads fail. Four failures wait 2^3 = 8 s, seven
// reach 2^6 = 64 s, and the eighth and ninth stay there. With no failure yet the delay is 1 s, the
// same as after the first.
TEST(AdSlotBackOff, TheNthFailureInARowWaitsTwoToTheNMinusOneSecondsUpTo64) {
    engine::Engine world;
    auto& network = services::AdNetworks::Instance().Admob();
    AdSlot slot("Admob", AdSlotFormat::Inter, "unit", false, network);
    const float expected[] = {1, 1, 2, 4, 8, 16, 32, 64, 64, 64};   // by failures so far
    for (int failures = 0; failures < 10; ++failures) {
        slot.retryCount = failures;
        EXPECT_EQ(slot.RetryDelayTime(), expected[failures]) << failures << " failures";
    }
}

// The 400 dpi case falls on the slope between the two bends: d = 2.5, so 1.3 - 0.57 x 0.5 = 1.015,
// times 2.5 gives 2.5375. At 320 dpi d is exactly 2 and the ratio is 1.3 x 2 = 2.6. At 480 dpi the
// flat 0.73 applies, giving 3 x 0.73 = 2.19.
TEST(BannerHeight, TheRatioFollowsTheScreensDensity) {
    struct Case {
        float dpi, ratio;
    };
    // d = dpi / 160: 1.3 + 0.7 min(1, 2 - d) up to 2, 1.3 - 0.57 min(1, d - 2) below 3, 0.73 from 3, times d.
    for (const Case c : {Case{160, 2.0f}, Case{320, 2.6f}, Case{400, 2.5375f}, Case{480, 2.19f}, Case{640, 2.92f}})
        EXPECT_NEAR(BannerSlot::HeightRatio(c.dpi), c.ratio, 1e-4) << c.dpi << " dpi";
    // An adaptive banner 150 pixels tall on a 480-dpi screen: 150 x 160 / 480 x 3 x 0.73.
    EXPECT_NEAR(150.0f * 160 / 480 * BannerSlot::HeightRatio(480), 109.5f, 1e-3);
}

class Policy : public TestWorld {
protected:
    void SetUp() override { Tesk::UserDataProgress::Bind(); }
    static std::unique_ptr<AdmobSettings> Admob(bool withBannerId, bool aoa) {
        auto a = std::make_unique<AdmobSettings>();
        a->EnableUMP = false;
        a->bannerID_android = withBannerId ? "admob/banner" : "";
        a->aoaTierId_Android = aoa ? "admob/aoa" : "";
        a->interstitialID_android = "admob/inter";
        a->rewardID_android = "admob/reward";
        a->interCapping = 150;
        return a;
    }
    static std::unique_ptr<MaxSettings> Max(bool banner, bool aoa) {
        auto m = std::make_unique<MaxSettings>();
        m->bannerID_android = banner ? "max/banner" : "";
        m->aoaTierId_Android = aoa ? "max/aoa" : "";
        m->interstitialID_android = "";
        m->rewardID_android = "";
        return m;
    }
    // The tests set their AdMob and MAX settings before this call, so that the policy is built
    // over them. ISSettings gets a default instance when the test has set none. The facade owns
    // the policy afterwards, and the returned reference is good while it stays installed.
    AdsPolicy& Install() {
        if (!ISSettings::Instance()) ISSettings::SetInstance(std::make_unique<ISSettings>());
        auto policy = std::make_unique<AdsPolicy>(services::AdNetworks::Instance());
        auto* raw = policy.get();
        AdsManager::Instance()->SetSource(std::move(policy));
        return *raw;
    }
};

TEST_F(Policy, ASwitchCountsOnlyWithItsUnitIdAndTestAdsUseTheSampleUnits) {
    auto a = Admob(false, true);
    EXPECT_FALSE(a->UseBannerAd()) << "no banner id";
    EXPECT_FALSE(a->UseBannerCollapsible()) << "nor a collapsible banner, whatever its own switch says";
    EXPECT_TRUE(a->useBannerCollapsible);
    a->useAOAAd = false;
    EXPECT_FALSE(a->AoaOpenEnable()) << "app-open switches need app-open ads";
    a->useAOAAd = true;
    // With test ads on, `BannerID` gives Google's public sample unit instead of the configured
    // one, so the collapsible banner counts again although `a` was built without a banner id.
    a->UseTestAd = true;
    EXPECT_EQ(a->BannerID(), "ca-app-pub-3940256099942544/2014213617");
    EXPECT_TRUE(a->UseBannerCollapsible());
    ISSettings is;
    EXPECT_EQ(is.BannerID(), "Banner");
    EXPECT_FALSE(is.UseBannerAd()) << "ironSource serves nothing";
}

TEST_F(Policy, AnUnusedNetworkRegistersNoSwitchSoItsFalseNeverWinsAKey) {
    AdmobSettings::SetInstance(Admob(false, false));   // AdMob: no banner
    // MAX is the one network here with a banner in use, so its true for `use_banner` has to
    // survive next to two networks that have none.
    MaxSettings::SetInstance(Max(true, false));       // MAX: the banner
    ISSettings::SetInstance(std::make_unique<ISSettings>());   // ironSource: "Banner" id, nothing in use
    Install();
    const auto& defaults = Tesk::RemoteConfig::Instance()->Defaults();
    ASSERT_TRUE(defaults.contains("use_banner"));
    EXPECT_TRUE(Tesk::RemoteConfig::Instance()->GetBool("use_banner")) << "MAX's true, not ironSource's false";
    EXPECT_FALSE(defaults.contains("banner_collapsible_enable")) << "AdMob has no banner to collapse";
    EXPECT_FALSE(defaults.contains("ad_aoa_openapp")) << "no network serves app-open ads";
    EXPECT_TRUE(defaults.contains("ad_inter_capping"));
}

TEST_F(Policy, OnAFreshStartAnInterstitialMayShowOnceTheGameClockReachesCappingMinus100) {
    AdmobSettings::SetInstance(Admob(true, false));
    MaxSettings::SetInstance(Max(false, false));
    auto& policy = Install();
    // The policy then acts as if an interstitial had shown at -100 s. At about 6 s that is 106 s
    // ago: enough for a capping of 30, too little for 150. After 45 s more it is about 151 s ago,
    // and 150 is met.
    Seconds(6);   // past the wait for remote answers: the AdMob side starts, its interstitials set -100
    ASSERT_TRUE(policy.MediationStarted());
    EXPECT_EQ(policy.lastInterShowAtTime, -100.0f);
    auto* a = AdmobSettings::Instance();
    a->interCapping = 30;
    EXPECT_TRUE(policy.InterCappingReady()) << "capping 30 s: at once";
    a->interCapping = 150;
    EXPECT_FALSE(policy.InterCappingReady()) << "capping 150 s: not before 50 s";
    Seconds(45);
    EXPECT_TRUE(policy.InterCappingReady());
    a->interAfterRewardCapping = 30;
    // A rewarded ad has a gap of its own: 10 s have passed of the 30 just set, so this blocks
    // although the interstitial capping is met.
    policy.lastRewardShowAtTime = static_cast<float>(engine::Time::time()) - 10;
    EXPECT_FALSE(policy.InterCappingReady()) << "a rewarded ad 10 s ago blocks it";
}

TEST_F(Policy, TheAppOpenCompletionReachesTheCallerOnceAndOnlyAfterTheAdThatShows) {
    AdmobSettings::SetInstance(Admob(false, true));
    MaxSettings::SetInstance(Max(false, true));   // both serve app-open ads; HasAOA asks MAX
    std::string error;
    services::AdNetworkSettings::ChooseForRun(*services::AdNetworkSettings::Parse("fill=1,fail=0,latency=0.5,start=0.2,thread=main", error));
    auto& policy = Install();
    // Steps up to 1200 frames, 20 s of game time, and stops as soon as an ad is ready, so the test
    // waits no longer than the load takes.
    const bool ready = [&] {
        for (int i = 0; i < 60 * 20 && !policy.HasAOA(); ++i) Frames(1);
        return policy.HasAOA();
    }();
    ASSERT_TRUE(ready);
    // Both networks must hold an ad by now, or the later check that AdMob still has its own would
    // prove nothing about which one was shown.
    ASSERT_TRUE(policy.Admob()->HasAOA()) << "AdMob has one too";
    int calls = 0;
    policy.ShowAOA("AppOpen", [&] { ++calls; });
    Seconds(2);   // MAX's ad plays (no stage: it plays its length on its own)
    EXPECT_EQ(calls, 0) << "not at once, as AdMob's adapter would have run it";
    EXPECT_TRUE(policy.IsAdShowing());
    EXPECT_TRUE(policy.Admob()->HasAOA()) << "AdMob's ad was never asked to show";
    Seconds(6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(policy.IsAdShowing());
}

TEST_F(Policy, AMediumRectangleIsPlacedInPointsAndAHiddenOneShowsAgainOnTheNextShow) {
    std::string error;
    services::AdNetworkSettings::ChooseForRun(*services::AdNetworkSettings::Parse("fill=1,fail=0,latency=0.2,thread=worker", error));
    engine::Platform::SetScreenDpi(320);
    AdsManager::Instance();   // keeps the networks' clock
    auto slot = std::make_shared<MRecSlot>("Admob", "admob/mrec", false, services::AdNetworks::Instance().Admob());
    int displayed = 0;
    slot->onAdDisplayed = [&] { ++displayed; };
    // At 320 dpi a point is 2 pixels, so 600 x 500 becomes 300 x 250. The position given is the
    // middle of the box, and the slot keeps its corner: 540 / 2 - 300 / 2 = 120 and 960 / 2 - 250
    // / 2 = 355. The density is set before this call because the conversion depends on it.
    slot->Show("home", {540, 960}, engine::Vector2{600, 500});
    EXPECT_EQ(slot->adWidth, 300);
    EXPECT_EQ(slot->adHeight, 250);
    EXPECT_EQ(slot->adPosition.x, 120);
    EXPECT_EQ(slot->adPosition.y, 355);
    Seconds(2);
    ASSERT_TRUE(slot->IsLoaded());
    EXPECT_TRUE(slot->isShowing) << "a loaded one is visible without a further call";
    EXPECT_EQ(displayed, 1);
    slot->Hide();
    EXPECT_FALSE(slot->isShowing);
    // No frame is stepped after this call, so the ad already loaded must show again at once,
    // without waiting for a new load.
    slot->Show("home");
    EXPECT_TRUE(slot->isShowing);
    slot->Show("home", {540, 960}, engine::Vector2{-10, 500});
    EXPECT_EQ(slot->adWidth, MRecSlot::StandardWidth) << "a negative size falls back";
    EXPECT_TRUE(log.HasError("invalid size"));
}

}  // namespace
