/*
 * Takes the loading mask away when a game scene starts, with an app-open ad before that at most
 * once per engine run. OnCreate reads and clears a flag kept in the engine's slots, then picks the
 * ad, the immediate fade or the reload path. Each path ends in FadeOut, which gets the banner step
 * as its callback.
 */
#include "app/boot/AOAOpenTrigger.h"

#include <functional>

#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "app/boot/Transition.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "tesk/Excutor.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(AOAOpenTrigger);

namespace {
struct Session {
    bool first = true;   // per process: one engine is one run
};
bool& First() { return engine::Engine::Instance().slots().Get<Session>().first; }
}  // namespace

bool AOAOpenTrigger::FirstSession() { return First(); }

void AOAOpenTrigger::OnCreate() {
    if (!First()) {
        FadeOutPlain();
        return;
    }
    // Cleared before the ad checks, so a start with no ad ready uses up the one chance too.
    First() = false;
    auto* ads = AdsManager::Instance();
    const bool mayShow = UserData::FirstInstall() ? ads->AoaOpenFirstInstallEnable() : ads->AoaOpenEnable();
    if (!mayShow || !ads->HasAOA()) {
        FadeOutForAds();
        return;
    }
    // Copied by value, since the callbacks may run after this component is gone; the static
    // FadeOut needs no object either.
    const float delay = delayFadeoutAfterAOA;
    const auto banner = showBanner;
    ads->ShowAOA("AppOpen", [delay, banner] {
        auto fade = [banner] {
            FadeOut([banner] {
                if (banner != ShowBannerType::NotShow) AdsManager::Instance()->ShowBanner("home");
            });
        };
        if (delay > 0) Excutor::Schedule(std::function<void()>(fade), delay);
        else fade();
    });
}

void AOAOpenTrigger::FadeOutForAds() {
    const auto banner = showBanner;
    FadeOut([banner] {
        if (banner != ShowBannerType::NotShow) AdsManager::Instance()->ShowBanner("home");
    });
}

void AOAOpenTrigger::FadeOutPlain() {
    const auto banner = showBanner;
    FadeOut([banner] {
        // AfterAoaOnly leaves the banner untouched on a reload, while FadeOutForAds shows one for
        // it even when no ad ran.
        if (banner != ShowBannerType::EveryReload) return;
        AdsManager::Instance()->DestroyBanner();
        AdsManager::Instance()->ShowBanner("home");
    });
}

void AOAOpenTrigger::FadeOut(std::function<void()> then) {
    if (Transition::Initialized()) Transition::Instance()->FadeOut(std::move(then), {}, 1, 0, Transition::FadeDuration);
    else if (then) then();
}

void AOAOpenTrigger::Bind(engine::FieldBinder& b) {
    b.Field("delayFadeoutAfterAOA", delayFadeoutAfterAOA);
    b.Field("showBanner", showBanner);
}

}  // namespace Tesk
