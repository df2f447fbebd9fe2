/*
 * Replaces Frame's scaling with a sideways slide of the content, keeping its backdrop fade and
 * tween handling. The flag that Frame reads as animate picks the side here, so a page has no path
 * without animation.
 */
#include "app/screens/Page.h"

#include "engine/SceneObject.h"

namespace Tesk {

using engine::Tween;

// Starts from the current x, so a hide that interrupts a slide in carries on from where the
// content stands.
void Page::Slide(float toX, std::function<void()> then) {
    auto* c = &Content();
    Animate(Tween::Float([c] { return c->anchoredPosition.x; }, [c](float x) { c->anchoredPosition.x = x; }, toX, animTime),
            std::move(then))
        .SetEase(showType);
}

void Page::Show(bool fromLeft, std::function<void()> callback) {
    if (!BeginShow()) return;
    FadeBg(0, KeptBgAlpha());
    Content().anchoredPosition.x = fromLeft ? -SlideDistance : SlideDistance;
    Slide(0, std::move(callback));
}

void Page::Hide(bool toLeft, std::function<void()> callback) {
    if (!gameObject().activeSelf()) return;
    KeptBgAlpha();
    StopAnimations();
    hiding = true;
    FadeBg(-1, 0);
    Slide(toLeft ? -SlideDistance : SlideDistance, [this, callback] {
        hiding = false;
        if (callback) callback();
        gameObject().SetActive(false);
    });
}

}  // namespace Tesk
