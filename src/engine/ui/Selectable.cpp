/*
 * Combines the widget's own switch, its active state and the canvas groups above it into one
 * answer, which pointer routing asks for before choosing a handler. Creation ensures a
 * RectTransform, and derived widgets call BindSelectable from their own Bind.
 */
#include "engine/ui/Selectable.h"

#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

RectTransform& Selectable::rectTransform() const { return RectTransform::Of(gameObject()); }

void Selectable::OnCreate() { RectTransform::Of(gameObject()); }

void Selectable::BindSelectable(FieldBinder& b) {
    b.Field("interactable", interactable);
    BindEnabled(b, *this);
}

}  // namespace engine::ui
