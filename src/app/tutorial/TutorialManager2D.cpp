/*
 * Lifts a copy of a button onto the dark layer and turns a click on it into the end of a tutorial
 * step. Show first clears what an earlier call left, then builds the overlay, and Hide takes it
 * down. The click runs onCompleted, Hide and endStep in that order.
 */
#include "app/tutorial/TutorialManager2D.h"

#include "app/tutorial/ButtonCopy.h"
#include "app/tutorial/TutorialArrow.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(TutorialManager2D);

bool TutorialManager2D::Showing() const { return maskBg && maskBg->gameObject().activeSelf(); }

void TutorialManager2D::Show(engine::ui::Button& target, std::function<void()> onCompleted, std::function<void()> endStep) {
    Logs::Log("[Tutorial] Show mask target=" + target.gameObject().name);
    // Without a layer neither callback is kept, so no click can end the step.
    if (!maskBg) return;
    Hide();
    maskBg->gameObject().SetActive(true);
    auto& layer = engine::ui::RectTransform::Of(maskBg->gameObject());
    copy = CopyButton(target, layer);
    auto& copyBox = engine::ui::RectTransform::Of(copy->gameObject());
    if (arrowIcon) ShowTutorialArrow(*arrowIcon, copyBox.anchoredPosition, ArrowAbove, ArrowBob);
    // The listener tests this Ref only after onCompleted, because that callback may destroy the
    // manager; endStep runs either way.
    engine::Ref<TutorialManager2D> self(this);
    copy->onClick.AddListener([self, onCompleted = std::move(onCompleted), endStep = std::move(endStep)] {
        if (onCompleted) onCompleted();
        if (self) self->Hide();
        endStep();
    });
}

void TutorialManager2D::Hide() {
    if (arrowIcon) HideTutorialArrow(*arrowIcon);
    if (copy) engine::Destroy(&copy->gameObject());
    copy.Reset();
    if (maskBg) maskBg->gameObject().SetActive(false);
}

void TutorialManager2D::Bind(engine::FieldBinder& b) {
    b.Field("maskBg", maskBg);
    b.Field("arrowIcon", arrowIcon);
}

}  // namespace Tesk
