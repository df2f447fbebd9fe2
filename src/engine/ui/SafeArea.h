#pragma once
// Fits its rectangle to the device's safe area (Platform::SafeArea) at every layout pass: anchors
// = the safe rectangle divided by the screen size, no offsets. Meant to sit directly under a
// screen-space canvas, whose rectangle is the whole screen.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class SafeArea : public Component {
public:
    Vector2 SafeAnchorMin() const;   // from the platform, now
    Vector2 SafeAnchorMax() const;
    // Writes the anchors onto the RectTransform; the layout pass calls it before placing the box.
    void Apply();

    void OnCreate() override;
};

}  // namespace engine::ui
