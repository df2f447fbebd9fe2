#pragma once
// Alpha and input switches for a whole subtree, multiplied down the tree through every enabled
// group above a widget. blocksRaycasts false lets the pointer pass through the subtree's graphics;
// interactable false keeps its handlers from reacting while its graphics still catch the pointer.
#include "engine/Component.h"
#include "engine/TweenTargets.h"

namespace engine::ui {

class CanvasGroup : public Component, public IFadable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }

    // The combined effect of the enabled groups on `object` and above it.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);

    void Bind(FieldBinder& binder) override;
};

}  // namespace engine::ui
