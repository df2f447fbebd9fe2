#pragma once
// The game scene's start after the loading screen. At the first game-scene start of the process,
// when an app-open ad may be shown at this start (the first install's switch or the usual one) and
// one is loaded, it shows it ("AppOpen") and, delayFadeoutAfterAOA real seconds after it closes,
// fades the transition mask away and shows the banner (unless NotShow); otherwise it fades at once.
// A later start (a reload) only fades the mask away and, with EveryReload, shows the banner anew.
// A scene loaded without boot (tests, tools) has no mask to fade: only the banner step runs.
#include "engine/Component.h"

namespace Tesk {

class AOAOpenTrigger : public engine::Component {
public:
    enum class ShowBannerType { NotShow = 0, EveryReload = 1, AfterAoaOnly = 2 };

    float delayFadeoutAfterAOA = 0.3f;
    ShowBannerType showBanner = ShowBannerType::EveryReload;

    static bool FirstSession();   // no game scene has started in this process yet

    void OnCreate() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void FadeOutForAds();
    void FadeOutPlain();
    static void FadeOut(std::function<void()> then);
};

}  // namespace Tesk
