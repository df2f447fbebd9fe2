/*
 * Keeps the open screens in order and moves one shared backdrop and one busy flag along with them.
 * ShowFrame and HideCurrent raise isBusy; it falls when the backdrop's fade completes, when the
 * restored screen has been shown, or at once if there is nothing to wait for. OnUpdate ignores the
 * back key in between. Callbacks that outlive a call hold Refs and test them, because the stack or
 * a screen may be destroyed during an animation.
 */
#include "app/screens/ScreenStack.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/screens/Frame.h"
#include "engine/BackKey.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "tesk/Logs.h"

namespace Tesk {

namespace {
constexpr float BackdropFadeOut = 0.1f;   // seconds of real time
}  // namespace

void ScreenStack::Bind(engine::FieldBinder& b) {
    b.Field("mainBackground", mainBackground);
    b.Field("frames", frames);
}

// Meant to run once per stack: each call adds another listener that runs Back on a tap.
void ScreenStack::SetUpStack() {
    if (frames.empty())
        for (auto* f : GetComponentsInChildren<Frame>(true)) frames.emplace_back(f);
    if (frames.empty()) Logs::LogError(name() + " No one frame was assign!");
    if (mainBackground) {
        engine::Ref<ScreenStack> self(this);
        mainBackground->onClick.AddListener([self] {
            if (self) self->Back();
        });
    }
}

void ScreenStack::Prune() {
    // A screen destroyed while open leaves an empty Ref; dropping it keeps the last entry a live
    // screen.
    std::erase_if(activings, [](const engine::Ref<Frame>& f) { return !f; });
}

bool ScreenStack::HasActiving() {
    Prune();
    return !activings.empty();
}

Frame* ScreenStack::Top() { return HasActiving() ? activings.back().Get() : nullptr; }

std::function<void()> ScreenStack::EndBusy() {
    engine::Ref<ScreenStack> self(this);
    return [self] {
        if (self) self->isBusy = false;
    };
}

engine::ui::Graphic* ScreenStack::Backdrop() const {
    return mainBackground ? mainBackground->GetComponent<engine::ui::Graphic>() : nullptr;
}

bool ScreenStack::BackdropShown() const { return mainBackground && mainBackground->gameObject().activeSelf(); }

void ScreenStack::SetTappable(bool tappable) {
    if (mainBackground) mainBackground->SetInteractable(tappable);
}

void ScreenStack::FadeBackdrop(float to, float seconds, std::function<void()> then) {
    auto* image = Backdrop();
    // Without a graphic there is nothing to fade, but `then` must still run, since callers end
    // busy in it.
    if (!image) {
        if (then) then();
        return;
    }
    // The fade under way goes: a fade-out left running under a new screen used to hide the backdrop.
    engine::Tween::Kill(image);
    engine::Tween::Fade(*image, to, seconds).SetRealtime().OnComplete(std::move(then));
}

void ScreenStack::ShowBackdrop(Frame& frame, bool anim) {
    mainBackground->gameObject().SetActive(true);
    auto* image = Backdrop();
    if (anim && image) {
        // Read once, while the image still has its own alpha. Reading it on each show could catch
        // a fade half way: with 0.7 kept and the image at 0.3, the next show still fades to 0.7.
        if (backgroundAlpha < 0) backgroundAlpha = image->Alpha();
        if (backgroundAlpha > 0) {
            image->SetAlpha(0);
            engine::Ref<ScreenStack> self(this);
            engine::Ref<Frame> shown(&frame);
            FadeBackdrop(backgroundAlpha, frame.AnimDuration(), [self, shown] {
                if (!self) return;
                // Taps get the new screen's setting only when the fade ends; if the screen has
                // been destroyed by then, the backdrop is not tappable.
                self->SetTappable(shown && shown->HideOnTapBg());
                self->isBusy = false;
            });
            return;
        }
    }
    // Also reached by an animated show over a backdrop of alpha 0, which used to stop before this
    // and leave the stack busy, the back key dead, until the next hide.
    if (image) {
        engine::Tween::Kill(image);
        // A fade-out leaves the image at alpha 0, so the kept value is put back. A negative value
        // means none was read yet, and the image keeps its own.
        if (backgroundAlpha >= 0) image->SetAlpha(backgroundAlpha);
    }
    SetTappable(frame.HideOnTapBg());
    isBusy = false;
}

void ScreenStack::HideBackdrop(bool anim) {
    auto* image = Backdrop();
    if (anim && image && backgroundAlpha > 0) {
        engine::Ref<ScreenStack> self(this);
        FadeBackdrop(0, BackdropFadeOut, [self] {
            if (!self) return;
            if (self->mainBackground) self->mainBackground->gameObject().SetActive(false);
            self->isBusy = false;
        });
        return;
    }
    if (image) engine::Tween::Kill(image);
    mainBackground->gameObject().SetActive(false);
    isBusy = false;
}

void ScreenStack::ShowFrame(Frame* f, bool anim, std::function<void()> callback, bool deactiveCurrent,
                            bool overrideCurrent) {
    if (!f) {
        if (callback) callback();
        return;
    }
    Prune();
    // A screen appears in the order at most once. If it is open and visible, only the callback
    // runs. If it is listed but hidden, it moves to the top: with A hidden under B, showing A
    // turns A, B into B, A.
    if (auto at = std::find(activings.begin(), activings.end(), engine::Ref<Frame>(f)); at != activings.end()) {
        if (f->gameObject().activeSelf() && f->enabled()) {
            if (callback) callback();
            return;
        }
        activings.erase(at);
    }
    // The screen hidden here stays in the order, so closing the new one can bring it back. With
    // overrideCurrent the top leaves the order instead.
    if (deactiveCurrent && HasActiving()) Top()->Hide(anim, {});
    if (overrideCurrent) HideCurrent(anim, {}, false);
    // Set after HideCurrent, which may itself end busy.
    isBusy = true;
    activings.emplace_back(f);
    f->Show(anim, std::move(callback));
    if (mainBackground) ShowBackdrop(*f, anim);
    else isBusy = false;
}

void ScreenStack::HideFrame(Frame* f, bool anim, std::function<void()> callback) {
    if (!f) {
        if (callback) callback();
        return;
    }
    // The screen may be anywhere in the order, not just on top. Screens below it are not shown
    // again here; the backdrop only takes the setting of whichever is now last.
    std::erase(activings, engine::Ref<Frame>(f));
    Prune();
    if (!f->gameObject().activeSelf()) {
        if (callback) callback();
        return;
    }
    auto endBusy = EndBusy();
    f->Hide(anim, [callback, endBusy] {
        if (callback) callback();
        endBusy();
    });
    if (!activings.empty()) SetTappable(activings.back()->HideOnTapBg());
    else if (BackdropShown()) HideBackdrop(anim);
}

void ScreenStack::HideCurrent(bool anim, std::function<void()> callback, bool restorePrevious) {
    if (!HasActiving()) {
        Logs::Log("Nothing activing to Hide!");
        if (callback) callback();
        return;
    }
    isBusy = true;
    // Out of the order before it hides, so that a callback run at once sees the order as it is.
    engine::Ref<Frame> top = activings.back();
    activings.pop_back();
    top->Hide(anim, std::move(callback));
    if (restorePrevious && HasActiving()) {
        Frame* below = Top();
        SetTappable(below->HideOnTapBg());
        // A screen still shown is not shown again, and its show would never call back: busy used
        // to stay set for good.
        if (below->IsShown()) isBusy = false;
        else below->Show(anim, EndBusy());
        return;
    }
    if (BackdropShown()) HideBackdrop(anim);
    else isBusy = false;
}

void ScreenStack::HideAll(bool anim, std::function<void()> hideAction) {
    activings.clear();
    // Goes through every known screen, not just the open ones, as the order is already empty.
    for (auto& f : frames)
        if (f) f->Hide(anim, {});
    if (BackdropShown()) HideBackdrop(anim);
    isBusy = false;
    // Runs within this call, so animated hides may still be under way.
    if (hideAction) hideAction();
}

void ScreenStack::Back() { HideCurrent(true, {}, true); }

void ScreenStack::OnUpdate() {
    if (!isBusy && engine::BackKey::WasReleased()) Back();
}

}  // namespace Tesk
