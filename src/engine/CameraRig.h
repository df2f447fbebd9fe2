#pragma once
// A camera pose that follows a target. Which rig drives the view: among enabled rigs on active
// objects, the one with the highest `priority`; among equals, the one enabled most recently.
// Disabling the driving rig hands the view back to the next by that rule.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

class CameraRig : public Component {
public:
    Ref<Transform> target;        // followed in late update; none: the rig stays where it is
    Vector3 offset;               // from the target's position, in world space
    Vector3 rotation;             // Euler degrees of the view
    int priority = 0;             // higher wins the view

    // Degrees across the screen's longer side, as the view draws: a phone's lens. Wider stretches
    // what stands near the edges and, in portrait, shows the floor beneath the camera.
    static constexpr float LongSideFov = 66;

    static CameraRig* Active();   // the rig driving the view; null when none is enabled
    // Where a world point shows on the screen (Platform's size; pixels, origin bottom-left, y up)
    // through the driving rig; false without one or for a point behind the camera.
    static bool WorldToScreen(Vector3 world, Vector2& screen);
    bool IsActive() const { return Active() == this; }
    void Snap();                  // sets the pose now (target + offset, rotation)

    void Bind(FieldBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    uint64_t enabledOrder = 0;
};

}  // namespace engine
