#pragma once
// The common part of widgets the player presses: an interactable switch that, together with the
// canvas groups above, decides whether the widget reacts.
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class RectTransform;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    // Its own switch, the canvas groups above it, and its object active with the component enabled.
    bool IsInteractable() const override;
    void SetInteractable(bool value) { interactable = value; }
    bool HandlesPress() const override { return true; }
    RectTransform& rectTransform() const;

    void OnCreate() override;

protected:
    void BindSelectable(FieldBinder& binder);   // interactable, enabled
};

}  // namespace engine::ui
