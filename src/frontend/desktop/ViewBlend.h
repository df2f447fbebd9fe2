#pragma once
// Eases the view from one camera rig to the next: when the rig driving the view changes (into a
// room, out of it, to the camera tour and back) the eye glides from where it was to the new rig's
// pose over BlendSeconds of real time instead of cutting. While one rig drives, the view is its pose.
#include "engine/Math.h"
#include "frontend/desktop/ViewCamera.h"

namespace engine {
class CameraRig;
}

namespace frontend {

class ViewBlend {
public:
    static constexpr float BlendSeconds = 0.6f;

    // The view for this frame, at the window's size.
    ViewCamera Next(int width, int height);
    bool Blending() const { return left > 0; }

private:
    const engine::CameraRig* rig = nullptr;   // driving the view last frame
    bool started = false;
    engine::Vector3 fromEye, eye;
    engine::Quaternion fromRotation, rotation;
    float left = 0;                            // seconds of blending still to go
    double lastTime = 0;
};

}  // namespace frontend
