/*
 * Runs a pop-up's way in and out as two tweens side by side, the content's scale and the
 * backdrop's alpha. The hiding flag tells a screen on its way out, which is still active, from a
 * shown one. Show and Hide stop running tweens before starting their own, and the end of the
 * content's tween triggers the callback and, on hiding, the deactivation.
 */
#include "app/screens/Frame.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(Frame);

using engine::Tween;
using engine::Vector2;

bool Frame::IsShown() const { return gameObject().activeSelf() && !hiding; }

engine::ui::RectTransform& Frame::Content() {
    if (!mainFrame) {
        auto& t = transform();
        // With no child or several, the frame's own rect is animated. The choice is kept in
        // mainFrame, so children added later don't change it.
        mainFrame = t.childCount() == 1 ? &engine::ui::RectTransform::Of(t.GetChild(0)->gameObject()) : &LayoutRect();
    }
    return *mainFrame;
}

float Frame::KeptBgAlpha() {
    // Below 0 means not read yet. An animated hide leaves the backdrop at 0, and reading it only
    // then would make every later show fade to nothing.
    if (bgAlpha < 0 && bg) bgAlpha = bg->color.a;
    return bgAlpha;
}

void Frame::SetBgAlpha(float alpha) {
    if (bg) bg->SetAlpha(alpha);
}

void Frame::StopAnimations() {
    Tween::Kill(&Content());
    if (bg) Tween::Kill(bg.Get());
}

void Frame::FadeBg(float from, float to) {
    if (!bg) return;
    if (from >= 0) bg->SetAlpha(from);
    Tween::Fade(*bg, to, animTime).SetRealtime();
}

Tween Frame::Animate(Tween tween, std::function<void()> then) {
    engine::Ref<Frame> self(this);
    tween.SetTarget(&Content()).SetRealtime().OnComplete([self, then = std::move(then)] {
        // The hide's step uses a raw this, so it may run only while the frame still exists.
        if (self && then) then();
    });
    return tween;
}

bool Frame::BeginShow() {
    if (IsShown()) return false;
    StopAnimations();
    hiding = false;
    gameObject().SetActive(true);
    return true;
}

void Frame::Show(bool animate, std::function<void()> callback) {
    if (!BeginShow()) return;
    auto& content = Content();
    const float alpha = KeptBgAlpha();
    if (!animate) {
        SetBgAlpha(alpha);
        content.scale = {1, 1};
        if (callback) callback();
        return;
    }
    FadeBg(0, alpha);
    content.scale = {0.5f, 0.5f};
    auto* c = &content;
    Animate(Tween::To([c] { return c->scale; }, [c](Vector2 s) { c->scale = s; }, {1, 1}, animTime), std::move(callback))
        .SetEase(showType);
}

void Frame::Hide(bool animate, std::function<void()> callback) {
    if (!gameObject().activeSelf()) return;
    KeptBgAlpha();   // read before the fade takes it away
    StopAnimations();
    if (!animate) {
        hiding = false;
        gameObject().SetActive(false);
        if (callback) callback();
        return;
    }
    hiding = true;
    FadeBg(-1, 0);
    auto* c = &Content();
    Animate(Tween::To([c] { return c->scale; }, [c](Vector2 s) { c->scale = s; }, {0, 0}, animTime), [this, callback] {
        // The screen is fully hidden before the callback runs, so a callback that shows it again
        // gets past BeginShow.
        hiding = false;
        gameObject().SetActive(false);
        if (callback) callback();
    });
}

void Frame::Bind(engine::FieldBinder& b) {
    b.Field("hideOnTapBg", hideOnTapBg);
    b.Field("bg", bg);
    b.Field("mainFrame", mainFrame);
    b.Field("showType", showType);
    b.Field("animTime", animTime);
}

}  // namespace Tesk
