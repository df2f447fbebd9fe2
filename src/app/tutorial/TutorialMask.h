#pragma once
// The frame form of the button overlay, a screen under the stack: ShowMask shows it at once,
// copies the button into it at the button's place with the arrow 60 units above bobbing down by
// 50; a click on the copy (the button's own click) hides the arrow, removes the copy and closes
// the frame with its animation.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Tesk {

class TutorialMask : public Frame {
public:
    static constexpr float ArrowAbove = 60;
    static constexpr float ArrowBob = -50;

    engine::Ref<engine::ui::RectTransform> arrow;

    void ShowMask(engine::ui::Button* target);
    engine::ui::Button* Copy() const { return copy.Get(); }

    void Bind(engine::FieldBinder& binder) override;

private:
    engine::Ref<engine::ui::Button> copy;
};

}  // namespace Tesk
