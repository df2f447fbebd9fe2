// The start of the shipped game, headless as every run starts: the services made in their order
// before the first scene, the loading screen's bar following the inn's background load, the fade
// into the inn, the bounded wait for an app-open ad and the ad at the first start only, the
// internet watchdog's freeze, and the mends: a fade-out asked during a fade-in keeps the fade-in's
// finish (so a scene reload still loads), a timeout of 1 s or less still crawls, and the
// watchdog and the consent form never thaw each other's freeze or take down each other's mask.
#include <gmock/gmock.h>

#include <functional>

#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "app/boot/FirstLoading.h"
#include "app/boot/InternetChecking.h"
#include "app/boot/Transition.h"
#include "app/overlays/LoadingMask.h"
#include "engine/Platform.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "frontend/headless/BootSequence.h"
#include "game/map/MapCtrl.h"
#include "services/AdNetworks.h"
#include "services/DesktopNotifications.h"
#include "tesk/Excutor.h"
#include "tesk/TimeFreeze.h"

using namespace engine;
using frontend::BootSequence;
using Tesk::TimeFreeze;
using Tesk::Transition;

namespace {

// An ad network with an app-open ad that loads after `readyAfter` game seconds (never when < 0).
class AppOpenAds : public Tesk::Api::Ads::AdsSource {
public:
    double readyAfter = -1;
    std::vector<std::string> shown;
    std::function<void()> closed;
    int bannersShown = 0, bannersDestroyed = 0;

    bool HasRewardVideo() override { return false; }
    void ShowRewardVideo(const std::string&, std::function<void()>, std::function<void()> c) override { c(); }
    bool HasInterstitial() override { return false; }
    void ShowInterstitial(const std::string&, bool, std::function<void()> c) override { c(); }
    bool HasAOA() override { return readyAfter >= 0 && Time::time() >= readyAfter && !closed; }
    bool AoaOpenEnable() override { return true; }
    bool AoaOpenFirstInstallEnable() override { return true; }
    void ShowAOA(const std::string& placement, std::function<void()> c) override {
        shown.push_back(placement);
        closed = std::move(c);
    }
    void ShowBanner(const std::string&) override { ++bannersShown; }
    void HideBanner() override {}
    void DestroyBanner() override { ++bannersDestroyed; }
    bool IsBannerOnBottom() override { return true; }
    float BannerHeight() override { return 0; }
    bool IsAdShowing() override { return !!closed; }
};

class Boot : public TestWorld {
protected:
    static constexpr float Frame = 1.0f / 60;

    void SetUp() override {
        Platform::SetProfileFolder(profile.Path());
        services::DesktopNotifications::Instance().Record();
        // No ad network answers (`--ads off`): no consent form; the app-open cases bring their own.
        std::string error;
        services::AdNetworkSettings::ChooseForRun(*services::AdNetworkSettings::Parse("off", error));
    }
    AppOpenAds& Ads() {
        auto made = std::make_unique<AppOpenAds>();
        auto* ads = made.get();
        AdsManager::Instance()->SetSource(std::move(made));
        return *ads;
    }
    void Step() { Engine::Instance().Step(Frame); }
    template <class F> bool StepUntil(F&& done, float seconds) {
        for (int frame = 0; frame < seconds / Frame; ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static bool InInn() { return Engine::Instance().ActiveScene().name == "Inn"; }
    static float Bar() {
        auto* loading = Engine::Instance().FindObjectOfType<Tesk::FirstLoading>();
        return loading && loading->loadingProgress ? loading->loadingProgress->CurrentProgress() : -1;
    }
    static std::string Mask() {
        auto* mask = Tesk::LoadingMask::Instance();
        return mask && mask->IsShowing() ? (mask->contentText ? "up: " + mask->contentText->text : "up") : "down";
    }
    TempFolder profile;
};

// Every object of the active scene, depth first.
std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    std::function<void(Transform&, const std::string&)> walk = [&](Transform& t, const std::string& at) {
        const std::string path = at.empty() ? t.gameObject().name : at + "/" + t.gameObject().name;
        paths.push_back(path);
        for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i), path);
    };
    for (auto& root : Engine::Instance().ActiveScene().Roots()) walk(root->transform(), "");
    return paths;
}

std::vector<std::string> PersistentNames() {
    std::vector<std::string> names;
    for (auto& root : Engine::Instance().PersistentScene().Roots()) names.push_back(root->name);
    return names;
}

}  // namespace

TEST_F(Boot, MakesTheServicesInOrderThenFillsTheBarFromTheInnsLoadAndFadesIntoIt) {
    BootSequence::Begin("", 7);
    // "open_app" first (with the analytics back-ends it reaches), the executor, then remote
    // configuration, notifications, push messages, advertising; the watchdog.
    EXPECT_THAT(PersistentNames(),
                testing::ElementsAre("Tracking", "Excutor", "TeskFirebaseAnalytic", "TeskFirebaseCore", "TeskByteBrewAnalytics",
                                     "RemoteConfig", "PushNotifications", "CloudMessaging", "AdsManager", "InternetChecking"));
    EXPECT_EQ(Engine::Instance().ActiveScene().name, "Loading");
    EXPECT_EQ(Platform::TargetFrameRate(), 60);
    EXPECT_TRUE(Platform::KeepAwake());

    // The bar follows the real load while the logo plays, then waits at 0.9 for the logo's end.
    std::vector<float> bar;
    std::vector<std::string> inn;
    double switchedAt = -1;
    while (!BootSequence::Ended() && Time::time() < 5) {
        Step();
        if (!InInn()) {
            bar.push_back(Bar());
        } else if (switchedAt < 0) {
            switchedAt = Time::time();
            inn = Paths();
        }
    }
    ASSERT_TRUE(BootSequence::Ended());
    ASSERT_GT(bar.size(), 100u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "a bar never runs back";
    EXPECT_GT(bar[10], 0);
    EXPECT_LT(bar[10], 0.9f) << "the inn's load is still under way after 10 frames";
    EXPECT_FLOAT_EQ(bar[90], 0.9f) << "loaded within a second and a half, held at 0.9 while the logo plays";
    EXPECT_NEAR(switchedAt, 2.1, 0.06) << "the logo's 2 s, then the bar filled in 0.1 s";
    EXPECT_NEAR(Time::time(), switchedAt + 0.3, 0.06) << "the mask fades away in 0.3 s";
    EXPECT_TRUE(log.HasDebug("Loading end: waitingAOA=false"));
    EXPECT_TRUE(log.HasDebug("[Transition] Fadeout"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The inn loaded in the background is the inn a whole load makes.
    RestartEngine();
    SetUp();
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    SceneFile::LoadScene("Inn");
    EXPECT_EQ(inn, Paths());
}

TEST_F(Boot, WaitsABoundedTimeForAnAppOpenAdAndShowsItAtTheFirstStartOnly) {
    struct Case {
        const char* name;
        double readyAfter;
        double switchBy;   // game seconds since the loading screen appeared
        bool shown;
    };
    for (const Case c : {Case{"never loads: the switch once 8 s have passed", -1, 8, false},
                         Case{"loads at 3 s: the switch follows it", 3, 3.2, true}}) {
        SCOPED_TRACE(c.name);
        BootSequence::Begin("", 7);
        AppOpenAds& ads = Ads();
        ads.readyAfter = c.readyAfter;
        ASSERT_TRUE(StepUntil(InInn, 10));
        EXPECT_NEAR(Time::time(), c.switchBy, 0.15);
        if (c.readyAfter < 0) {
            EXPECT_TRUE(log.HasDebug("Loading end: waitingAOA=true"));
        }
        Step();
        if (c.shown) {
            EXPECT_THAT(ads.shown, testing::ElementsAre("AppOpen"));
            StepUntil([] { return false; }, 1);
            EXPECT_TRUE(Transition::Instance()->IsShowing()) << "the mask stays up while the ad shows";
            ads.closed();
            ads.closed = nullptr;
        } else {
            EXPECT_TRUE(ads.shown.empty());
        }
        ASSERT_TRUE(StepUntil(BootSequence::Ended, 2));
        EXPECT_EQ(ads.bannersShown, 1);

        // A reload of the inn in the same process: no ad, the mask fades and the banner comes anew.
        ads.readyAfter = 0;
        bool reloaded = false;
        Transition::Instance()->LoadScene(1, true, true, false, [&] { reloaded = true; });
        ASSERT_TRUE(StepUntil([&] { return reloaded && BootSequence::Ended(); }, 5));
        EXPECT_EQ(ads.shown.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(ads.bannersDestroyed, 1);
        EXPECT_EQ(ads.bannersShown, 2);
        RestartEngine();
        SetUp();
    }
}

// Mend: 1 / (timeout - 1) divided by zero at 1 s and ran the bar backwards below it.
TEST_F(Boot, ATimeoutOfOneSecondOrLessStillCrawls) {
    for (float timeout : {6.0f, 2.0f, 1.0f, 0.5f, 0.0f, -3.0f}) {
        const float v = Tesk::FirstLoading::CrawlSpeed(timeout);
        EXPECT_TRUE(std::isfinite(v) && v > 0) << timeout;
    }
    EXPECT_FLOAT_EQ(Tesk::FirstLoading::CrawlSpeed(6), 0.2f);

    BootSequence::Begin("", 7);
    Ads().readyAfter = -1;   // an ad awaited that never comes: the bar crawls until the wait ends
    auto* loading = Engine::Instance().FindObjectOfType<Tesk::FirstLoading>();
    ASSERT_NE(loading, nullptr);
    loading->timeout = 1;
    std::vector<float> bar;
    while (!InInn() && Time::time() < 9) {
        Step();
        if (!InInn()) bar.push_back(Bar());
    }
    EXPECT_TRUE(InInn()) << "the wait still ends once 8 s have passed since the loading screen appeared";
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GE(*std::min_element(bar.begin(), bar.end()), 0);
}

// Mend: a fade-out asked during a fade-in killed the fade-in's tween and its finish call with it,
// so a scene reload whose fade-in was cut short never started loading.
TEST_F(Boot, AFadeOutAskedDuringAFadeInWaitsForItSoTheReloadStillLoads) {
    BootSequence::Begin("", 7);
    ASSERT_TRUE(StepUntil(BootSequence::Ended, 4));
    auto* firstMap = Engine::Instance().FindObjectOfType<Halvane::Brumalo::MapCtrl>(true);
    std::vector<std::string> calls;
    Transition::Instance()->LoadScene(1, true, false, false, [&] { calls.push_back("reloaded"); });
    StepUntil([] { return false; }, 0.1f);
    Transition::Instance()->FadeOut([&] { calls.push_back("faded out"); });
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }, 3)) << testing::PrintToString(calls);
    EXPECT_THAT(calls, testing::ElementsAre("faded out", "reloaded")) << "the asked fade-out runs once the fade-in is done";
    EXPECT_NE(Engine::Instance().FindObjectOfType<Halvane::Brumalo::MapCtrl>(true), firstMap) << "a new inn";
    StepUntil([] { return false; }, 0.5f);
    EXPECT_FALSE(Transition::Instance()->IsShowing());
}

TEST_F(Boot, OfflineFreezesGameTimeBehindNoInternetAndOnlineGoesOnWithinAFrame) {
    BootSequence::Begin("", 7);
    ASSERT_TRUE(StepUntil(BootSequence::Ended, 4));
    Platform::SetInternetReachable(false);
    ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0; }, Tesk::InternetChecking::loopSeconds + 0.1f));
    EXPECT_EQ(Mask(), "up: NO INTERNET..");
    const double frozenAt = Time::time();
    StepUntil([] { return false; }, 2);
    EXPECT_EQ(Time::time(), frozenAt) << "no game time passes offline";
    Platform::SetInternetReachable(true);
    Step();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Mask(), "down");
}

// Mend: the watchdog set the time scale back to 1 and hid the mask whatever else held them.
TEST_F(Boot, TheWatchdogAndTheConsentFormNeverThawEachOthersFreeze) {
    for (bool onlineFirst : {true, false}) {
        SCOPED_TRACE(onlineFirst ? "the internet comes back first" : "the consent form ends first");
        BootSequence::Begin("", 7);
        ASSERT_TRUE(StepUntil(BootSequence::Ended, 4));
        Platform::SetInternetReachable(false);
        ASSERT_TRUE(StepUntil([] { return TimeFreeze::Holds(TimeFreeze::Offline) > 0; }, 10.1f));
        TimeFreeze::Freeze(TimeFreeze::Consent);   // the consent form comes up over it
        const auto consentMask = Tesk::LoadingMask::Instance()->Acquire("");
        EXPECT_EQ(Mask(), "up: ");

        if (onlineFirst) {
            Platform::SetInternetReachable(true);
            Step();
            EXPECT_EQ(Time::timeScale(), 0) << "the consent form still holds the game";
            EXPECT_EQ(Mask(), "up: ");
            TimeFreeze::Release(TimeFreeze::Consent);
            Tesk::LoadingMask::Instance()->Release(consentMask);
        } else {
            TimeFreeze::Release(TimeFreeze::Consent);
            Tesk::LoadingMask::Instance()->Release(consentMask);
            Step();
            EXPECT_EQ(Time::timeScale(), 0) << "still offline";
            EXPECT_EQ(Mask(), "up: NO INTERNET..");
            Platform::SetInternetReachable(true);
            Step();
        }
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Mask(), "down");
        RestartEngine();
        SetUp();
    }
}

TEST_F(Boot, TheExecutorStillRunsDelayedWorkInTheInn) {
    BootSequence::Begin("", 7);
    ASSERT_TRUE(StepUntil(BootSequence::Ended, 4));
    bool ran = false, ranOnline = false;
    Tesk::Excutor::Schedule(std::function<void()>([&] { ran = true; }), 1);
    Tesk::Excutor::Schedule(std::function<void()>([&] { ranOnline = true; }), 1, true);
    StepUntil([] { return false; }, 1.5f);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ranOnline);
}
