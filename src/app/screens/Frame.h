#pragma once
// A pop-up screen under the screen stack (HUD). Showing activates it, fades its own backdrop `bg`
// in from 0 to the alpha authored on it and scales its content from 0.5 to 1 with `showType`;
// hiding fades the backdrop out, scales the content to 0 and then deactivates the screen. Both
// take `animTime` of real time (they run while the game is frozen) and call back when the content
// has arrived; without animation everything is set at once and the callback runs at once.
// Show does nothing, and does not call back, on a screen that is shown; Hide likewise on a hidden
// one. A show asked for while a hide is still animating takes the screen back at once (the hide's
// callback is dropped), so a screen reopened quickly is never left in the stack's order hidden.
// Screens wire their buttons in OnStart, which runs once, before the first frame they are shown.
#include <functional>

#include "app/screens/IFrame.h"
#include "app/screens/UIComponent.h"
#include "engine/Ease.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

class Frame : public UIComponent, public IFrame {
public:
    bool hideOnTapBg = false;                     // a tap on the stack's backdrop closes it
    engine::Ref<engine::ui::Image> bg;            // its own dimming backdrop, optional
    engine::Ref<engine::ui::RectTransform> mainFrame;   // the content; else its single child, else itself
    engine::Ease showType = engine::Ease::OutBack;
    float animTime = 0.3f;
    float bgAlpha = -1;                           // the backdrop's authored alpha, read on first use

    void Show(bool animate, std::function<void()> callback) override;
    void Hide(bool animate, std::function<void()> callback) override;

    float AnimDuration() const { return animTime; }
    bool HideOnTapBg() const { return hideOnTapBg; }
    bool IsShown() const;     // active and not on its way out
    bool IsHiding() const { return hiding; }

    void Bind(engine::FieldBinder& binder) override;

protected:
    engine::ui::RectTransform& Content();
    float KeptBgAlpha();
    // Starts a show: false when the screen is already shown. Takes back a hide under way.
    bool BeginShow();
    // Stops the content's and the backdrop's animations.
    void StopAnimations();
    void FadeBg(float from, float to);   // from < 0: from where it is
    void SetBgAlpha(float alpha);
    // Runs `then` once the content's tween completes (never if the tween is killed).
    engine::Tween Animate(engine::Tween tween, std::function<void()> then);

    bool hiding = false;
};

}  // namespace Tesk
