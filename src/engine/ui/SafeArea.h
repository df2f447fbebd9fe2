#pragma once
// Fits its rectangle to the device's safe area (Platform::SafeArea) at every layout pass: anchors
// = the safe rectangle divided by the screen size, no offsets. Meant to sit directly under a
// screen-space canvas, whose rectangle is the whole screen.
// It can keep room at one edge (for a banner): `heightReserve` canvas units come off its height
// on the side away from its pivot (pivot y 1: the bottom; pivot y 0: the top); `reachBottom` and
// `reachTop` extend the rectangle to that screen edge instead of the safe area's.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class SafeArea : public Component {
public:
    float heightReserve = 0;
    bool reachBottom = false;
    bool reachTop = false;

    Vector2 SafeAnchorMin() const;   // from the platform, now
    Vector2 SafeAnchorMax() const;
    // Writes the anchors and offsets onto the RectTransform; the layout pass calls it before placing the box.
    void Apply();

    void OnCreate() override;
    void Bind(FieldBinder& binder) override;
};

}  // namespace engine::ui
