/*
 * Builds a second button from the target's current look and forwards its clicks to the target. The
 * box is placed first, then the look and the active direct children are copied, and the click
 * listener comes last. The copy is a snapshot: later changes to the target's picture do not reach
 * it.
 */
#include "app/tutorial/ButtonCopy.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace Tesk {

namespace {

using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;

// The picture of `from` on `to`: its image and label, if any.
void CopyLook(const engine::SceneObject& from, engine::SceneObject& to) {
    if (auto* image = from.GetComponent<Image>()) {
        auto* copy = to.AddComponent<Image>();
        copy->sprite = image->sprite;
        copy->color = image->color;
        copy->raycastTarget = image->raycastTarget;
    }
    if (auto* label = from.GetComponent<Label>()) {
        auto* copy = to.AddComponent<Label>();
        copy->text = label->text;
        copy->fontSize = label->fontSize;
        copy->alignment = label->alignment;
        copy->color = label->color;
        copy->raycastTarget = false;
    }
}

}  // namespace

engine::ui::Button* CopyButton(engine::ui::Button& target, RectTransform& parent) {
    // Brings the boxes up to date, because the size and screen place are read from them just
    // below.
    engine::ui::UiSystem::Instance().Layout();
    auto& scene = parent.gameObject().scene();
    auto& from = target.gameObject();
    auto* copy = scene.CreateObject(from.name + " (copy)", &parent.transform());
    auto& box = RectTransform::Of(*copy);
    const auto& targetBox = RectTransform::Of(from);
    const auto rect = targetBox.ScreenRect();
    // The laid-out size, not the target's sizeDelta, which is only an offset when its anchors are
    // stretched.
    box.sizeDelta = {targetBox.LocalRect().width, targetBox.LocalRect().height};
    // The centre of the target on screen, in the parent's units: a rect at x 100 and 200 wide
    // gives 200 before conversion.
    box.anchoredPosition = parent.ScreenToLocal({rect.x + rect.width / 2, rect.y + rect.height / 2});
    CopyLook(from, *copy);
    for (int i = 0; i < from.transform().childCount(); ++i) {
        auto& child = from.transform().GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        auto* part = scene.CreateObject(child.name, &copy->transform());
        const auto& childBox = RectTransform::Of(child);
        auto& partBox = RectTransform::Of(*part);
        // The copy is as large as the target, so the same anchors and offsets put the child in the
        // same place.
        partBox.anchorMin = childBox.anchorMin;
        partBox.anchorMax = childBox.anchorMax;
        partBox.pivot = childBox.pivot;
        partBox.anchoredPosition = childBox.anchoredPosition;
        partBox.sizeDelta = childBox.sizeDelta;
        CopyLook(child, *part);
    }
    auto* button = copy->AddComponent<engine::ui::Button>();
    engine::Ref<engine::ui::Button> original(&target);
    button->onClick.AddListener([original] {
        // Does nothing once the target has been destroyed.
        if (original) original->onClick.Invoke();
    });
    return button;
}

}  // namespace Tesk
