/*
 * Passes ad requests to the current source while keeping the promises made to callers about their
 * callbacks. A source that decides shows gets the request directly and handles refusals itself;
 * for any other, the manager first checks that an ad is ready and, if not, finishes the request on
 * the spot. Callbacks are wrapped by Once() before either path, so a source that reports twice
 * does no harm. The manager also drives the simulated networks from its update.
 */
#include "ads/AdsManager.h"

#include <fmt/format.h>

#include "ads/NoAds.h"
#include "app/overlays/NoticeText.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdNetworks.h"

ENGINE_REGISTER_COMPONENT(AdsManager);

namespace {

// Kept in the engine's slots rather than in a static, so a value set under one engine is not read
// under another.
struct AdsPauseSlot {
    bool pauseInsideApp = false;
};

// `f` for the first call only; the later ones do nothing.
std::function<void()> Once(std::function<void()> f) {
    // An empty callback stays empty, so Run() and the sources can still test for it.
    if (!f) return {};
    // The callback is shared, so all copies of the wrapper together run it once.
    auto held = std::make_shared<std::function<void()>>(std::move(f));
    return [held] {
        if (!*held) return;
        // It is taken out before it runs, so a callback that leads back to this wrapper finds it
        // spent. A moved-from std::function has no guaranteed state, hence the explicit reset.
        auto run = std::move(*held);
        *held = nullptr;
        run();
    };
}

void Run(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

bool AdsManager::PauseInsideApp() { return engine::Engine::Instance().slots().Get<AdsPauseSlot>().pauseInsideApp; }
void AdsManager::SetPauseInsideApp(bool value) { engine::Engine::Instance().slots().Get<AdsPauseSlot>().pauseInsideApp = value; }

void AdsManager::OnAwake() {
    // A source set before waking is kept.
    if (!source) source = std::make_unique<Tesk::Api::Ads::NoAds>();
}

// The order matters: the old source's routines run on this component, so they are stopped while
// that source still exists, and the log switch is passed on before Begin() so that start-up
// already follows it. Null puts NoAds back.
void AdsManager::SetSource(std::unique_ptr<Tesk::Api::Ads::AdsSource> s) {
    StopAllRoutines();
    source = s ? std::move(s) : std::make_unique<Tesk::Api::Ads::NoAds>();
    source->SetLogEnable(logEnable);
    source->Begin(*this);
}

// Find() is used so that a run without networks does nothing here.
void AdsManager::OnUpdate() {
    // The simulated networks (and their consent and review services) keep the engine's clock.
    if (auto* networks = engine::Engine::Instance().slots().Find<services::AdNetworks>())
        networks->Pump(engine::Time::realtimeSinceStartup());
}

void AdsManager::OnApplicationPause(bool paused) { Source().OnApplicationPause(paused); }

// Never returns a missing source, even when called before OnAwake().
Tesk::Api::Ads::AdsSource& AdsManager::Source() {
    if (!source) source = std::make_unique<Tesk::Api::Ads::NoAds>();
    return *source;
}

void AdsManager::Say(std::string_view line) const {
    if (logEnable) engine::Log::Debug(fmt::format("[Ads] {}", line));
}

void AdsManager::SetLogEnable(bool on) {
    logEnable = on;
    Source().SetLogEnable(on);
}

void AdsManager::ShowRewardVideo(const std::string& placement, std::function<void()> onSuccess,
                                 std::function<void()> onClosed, bool showMsgAdNotReady) {
    auto closed = Once(std::move(onClosed));
    // The count goes up inside the wrapped callback, and Once() goes around both, so a reward
    // reported twice counts once. A request without onSuccess is not counted.
    if (onSuccess) {
        onSuccess = [this, placement, grant = std::move(onSuccess)] {
            ++rewardsGranted[placement];
            grant();
        };
    }
    // Such a source also gets showMsgAdNotReady, as the notice is then its own to show.
    if (Source().DecidesShows()) {
        Source().RequestRewardVideo(placement, Once(std::move(onSuccess)), closed, showMsgAdNotReady);
        return;
    }
    if (!Source().HasRewardVideo()) {
        Say(fmt::format("ShowRewardVideo placement={}: no rewarded video ready", placement));
        if (showMsgAdNotReady)
            if (auto* notice = NoticeText::Instance()) notice->ShowNotice(AdNotAvailable, false);
        // Closing runs at once here, and onSuccess is dropped without being called.
        Run(closed);
        return;
    }
    Say(fmt::format("ShowRewardVideo placement={}", placement));
    // Networks may report the reward after the close: it is granted all the same, once.
    Source().ShowRewardVideo(placement, Once(std::move(onSuccess)), closed);
}

bool AdsManager::HasRewardVideo() { return Source().HasRewardVideo(); }

// Takes the same two paths as ShowRewardVideo(), but with one callback and no notice: with nothing
// ready, `done` runs before this returns. forceShow is only passed on and does not skip the
// readiness check.
void AdsManager::ShowInterstitial(const std::string& placement, std::function<void()> callback, bool forceShow) {
    auto done = Once(std::move(callback));
    if (Source().DecidesShows()) {
        Source().ShowInterstitial(placement, forceShow, done);
        return;
    }
    if (!Source().HasInterstitial()) {
        Say(fmt::format("ShowInterstitial placement={}: none ready", placement));
        Run(done);
        return;
    }
    Source().ShowInterstitial(placement, forceShow, done);
}

// Follows ShowInterstitial() step for step, so callers waiting on an app-open ad always go on when
// none is ready.
void AdsManager::ShowAOA(const std::string& placement, std::function<void()> callback) {
    auto done = Once(std::move(callback));
    if (Source().DecidesShows()) {
        Source().ShowAOA(placement, done);
        return;
    }
    if (!Source().HasAOA()) {
        Say(fmt::format("ShowAOA placement={}: none ready", placement));
        Run(done);
        return;
    }
    Source().ShowAOA(placement, done);
}

bool AdsManager::HasAOA() { return Source().HasAOA(); }
bool AdsManager::AoaOpenEnable() { return Source().AoaOpenEnable(); }
bool AdsManager::AoaOpenFirstInstallEnable() { return Source().AoaOpenFirstInstallEnable(); }
void AdsManager::ShowBanner(const std::string& placement) {
    Say(fmt::format("ShowBanner placement={}", placement));
    Source().ShowBanner(placement);
}
void AdsManager::HideBanner() { Source().HideBanner(); }
void AdsManager::DestroyBanner() { Source().DestroyBanner(); }
bool AdsManager::IsBannerOnBottom() { return Source().IsBannerOnBottom(); }
float AdsManager::GetBannerHeight() { return Source().BannerHeight(); }
bool AdsManager::IsAdShowing() { return Source().IsAdShowing(); }

void AdsManager::RewardVideoAvailable() { onRewardVideoAvailable.Invoke(); }
void AdsManager::BannerHeightChanged(Mediation mediation, float height) { onBannerHeightChanged.Invoke(mediation, height); }
