/*
 * Fits a hole in the dark layer to the screen area of a 3D shape and sets the arrow and the hole's
 * button to match. ShowHole projects the shape once, when called, so the hole does not follow
 * later movement. HideHole leaves the hole's rectangle and the button's listener in place until
 * the next ShowHole.
 */
#include "app/tutorial/TutorialManager3D.h"

#include <cmath>

#include "app/tutorial/TutorialArrow.h"
#include "engine/CameraRig.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/UiSystem.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(TutorialManager3D);

void TutorialManager3D::ShowHole(engine::Shape& target, std::function<void()> onStepInteract) {
    if (!maskBg || !unmaskRect) return;
    maskBg->SetActive(true);
    // Laid out after activation and before the ScreenToLocal calls below, which measure against
    // the layer's rectangle.
    engine::ui::UiSystem::Instance().Layout();
    auto& layer = engine::ui::RectTransform::Of(*maskBg);
    auto& t = target.transform();
    const engine::Vector3 centre = t.TransformPoint(target.center);
    const engine::Vector3 half = engine::Vector3::Scale(target.size, t.lossyScale()) * 0.5f;
    engine::Vector2 at, low, high;
    // If one of the three points cannot be projected, the hole keeps its earlier place and size,
    // and the arrow still goes there.
    if (engine::CameraRig::WorldToScreen(centre, at) && engine::CameraRig::WorldToScreen(centre - half, low) &&
        engine::CameraRig::WorldToScreen(centre + half, high)) {
        const engine::Vector2 a = layer.ScreenToLocal(low), b = layer.ScreenToLocal(high);
        unmaskRect->anchoredPosition = layer.ScreenToLocal(at);
        unmaskRect->sizeDelta = {std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    if (arrowIcon)
        ShowTutorialArrow(*arrowIcon, unmaskRect->anchoredPosition, ArrowAbove, ArrowBob);
    if (unMaskButton) {
        // Cleared even when onStepInteract is empty, so a click never runs an earlier step's
        // callback.
        unMaskButton->onClick.RemoveAllListeners();
        if (onStepInteract) unMaskButton->onClick.AddListener(std::move(onStepInteract));
    }
}

void TutorialManager3D::HideHole() {
    if (arrowIcon) HideTutorialArrow(*arrowIcon);
    if (maskBg) maskBg->SetActive(false);
}

void TutorialManager3D::Bind(engine::FieldBinder& b) {
    b.Field("maskBg", maskBg);
    b.Field("unmaskRect", unmaskRect);
    b.Field("unMaskButton", unMaskButton);
    b.Field("arrowIcon", arrowIcon);
}

}  // namespace Tesk
