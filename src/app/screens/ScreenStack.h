#pragma once
// The rules of the screen stack, shared by every HUD<T> (HUD.h has the story): the screens under
// it, the order of the open ones (last = top), the backdrop behind them and the back key.
//
// Mends of the rules as first written, each tested in tests/app/screens/ScreenStackTest.cpp:
// - an animated show with a backdrop of alpha 0 or less used to leave the stack busy (and the back
//   key dead) until the next hide: it now makes the backdrop tappable by the screen's hideOnTapBg
//   and ends busy at once;
// - closing the top screen with restorePrevious, when the screen below was still shown, waited
//   for a show that never calls back, so the stack stayed busy for good: it now ends busy at once;
// - a new fade of the backdrop stops the one under way, so that opening a screen over another
//   (which fades the backdrop out and in again) no longer hides the backdrop under the new screen;
// - the backdrop takes the top screen's hideOnTapBg whenever the top changes, shows again at its
//   kept alpha when shown without animation, and goes with the screens in HideAll.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace engine::ui {
class Graphic;
}

namespace Tesk {

class Frame;

class ScreenStack : public engine::Component {
public:
    engine::Ref<engine::ui::Button> mainBackground;   // full-screen backdrop behind the open screens
    std::vector<engine::Ref<Frame>> frames;           // every screen under the stack
    std::vector<engine::Ref<Frame>> activings;        // the open screens, last = top
    bool isBusy = false;                              // a show or hide is animating
    float backgroundAlpha = -1;                       // the backdrop's alpha, read on the first animated show

    bool HasActiving();
    bool IsBusy() const { return isBusy; }
    Frame* Top();

    // The stack's operations on a screen found by the caller; a null screen only calls back.
    void ShowFrame(Frame* frame, bool anim, std::function<void()> callback, bool deactiveCurrent, bool overrideCurrent);
    void HideFrame(Frame* frame, bool anim, std::function<void()> callback);
    void HideCurrent(bool anim, std::function<void()> callback, bool restorePrevious);
    void HideAll(bool anim, std::function<void()> hideAction);
    void Back();   // HideCurrent(true, no callback, true): the back key and the backdrop's tap

    void OnUpdate() override;   // the back key, while not busy
    void Bind(engine::FieldBinder& binder) override;

protected:
    // Finds the screens (all Frames below, when none were listed) and wires the backdrop to Back.
    void SetUpStack();

private:
    engine::ui::Graphic* Backdrop() const;
    bool BackdropShown() const;
    void SetTappable(bool tappable);
    void ShowBackdrop(Frame& frame, bool anim);
    void HideBackdrop(bool anim);   // ends busy once it is gone
    void FadeBackdrop(float to, float seconds, std::function<void()> then);
    std::function<void()> EndBusy();   // a callback that ends busy while the stack lives
    void Prune();
};

}  // namespace Tesk
