#pragma once
// What a widget draws: the common part of images and labels. A graphic is drawn and can catch the
// pointer while its object is active and the component enabled (SetEnabled hides it alone,
// leaving its children alone).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/TweenTargets.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component, public IFadable {
public:
    Color color;
    bool raycastTarget = true;   // catches the pointer (and blocks what lies below)

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    // Colour alpha times every canvas group above: what the renderer should use.
    float DrawAlpha() const;
    RectTransform& rectTransform() const;

    void OnCreate() override;

protected:
    void BindGraphic(FieldBinder& binder);   // colour, raycastTarget, enabled
};

}  // namespace engine::ui
