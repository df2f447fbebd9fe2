/*
 * Plays the logo as a chain of real-time tweens: OnEnable starts the fade-in and the zoom
 * together, and the zoom's end calls AfterZoom, which adds the punch, the fade-out or both. The
 * tweens are filed under the logo image as their target, so one Kill on it at the next enable
 * clears what is left of an earlier run.
 */
#include "app/boot/SplashLogoLoading.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(SplashLogoLoading);

namespace {
// A logo drawn in several pieces fades whole through a canvas group on its object.
engine::IFadable& Faded(engine::ui::Image& logo) {
    if (auto* group = logo.GetComponent<engine::ui::CanvasGroup>()) return *group;
    return logo;
}
}  // namespace

void SplashLogoLoading::OnEnable() {
    if (!logo) return;
    logo->gameObject().SetActive(true);
    auto& rect = logo->rectTransform();
    engine::Tween::Kill(logo.Get());
    Faded(*logo).SetAlpha(0);
    // The object being faded may be the canvas group, so the target is set to the logo by hand;
    // otherwise the Kill above would not find this tween.
    engine::Tween::Fade(Faded(*logo), 1, fadeInDuration).SetTarget(logo.Get()).SetRealtime();
    // Without a zoom there is no completion to wait for, so the next stage is set up at once.
    if (!zoomIn) {
        AfterZoom();
        return;
    }
    rect.scale = {zoomInFrom, zoomInFrom};
    auto* target = &rect;
    engine::Tween::To([target] { return target->scale; }, [target](engine::Vector2 s) { target->scale = s; }, {1, 1}, zoonInDuration)
        .SetTarget(logo.Get())
        .SetEase(engine::Ease::OutBack)
        .SetRealtime()
        .OnComplete([this] { AfterZoom(); });
}

void SplashLogoLoading::AfterZoom() {
    if (!logo) return;
    auto* target = &logo->rectTransform();
    if (punchZoom) {
        // A bonus of 0.3 gives a scale of 1.3; with a duration of 0.3 each way takes 0.15 s, there
        // and back without end.
        const float big = 1 + punchZoomBonus;
        engine::Tween::To([target] { return target->scale; }, [target](engine::Vector2 s) { target->scale = s; }, {big, big},
                          punchZoomDuration / 2)
            .SetTarget(logo.Get())
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetRealtime();
    }
    // With the defaults the zoom ends at 1.5 s, the fade-out starts at 1.7 s and is over at 2 s.
    if (fadeOut) engine::Tween::Fade(Faded(*logo), 0, fadeOutDuration).SetTarget(logo.Get()).SetDelay(fadeOutDelay).SetRealtime();
}

void SplashLogoLoading::Bind(engine::FieldBinder& b) {
    b.Field("logo", logo);
    b.Field("zoomIn", zoomIn);
    b.Field("zoomInFrom", zoomInFrom);
    b.Field("zoonInDuration", zoonInDuration);
    b.Field("punchZoom", punchZoom);
    b.Field("punchZoomBonus", punchZoomBonus);
    b.Field("punchZoomDuration", punchZoomDuration);
    b.Field("fadeInDuration", fadeInDuration);
    b.Field("fadeOut", fadeOut);
    b.Field("fadeOutDuration", fadeOutDuration);
    b.Field("fadeOutDelay", fadeOutDelay);
}

}  // namespace Tesk
