/*
 * Gives each frame's camera: the scene's pose, or a glide towards it after the active rig changes.
 * Next advances the glide by the real time since its last call and keeps the pose it showed, where
 * a new glide starts.
 */
#include "frontend/desktop/ViewBlend.h"

#include <algorithm>

#include "engine/CameraRig.h"
#include "engine/Time.h"

namespace frontend {

ViewCamera ViewBlend::Next(int width, int height) {
    engine::Vector3 targetEye;
    engine::Quaternion targetRotation;
    ViewCamera::ScenePose(targetEye, targetRotation);
    const engine::CameraRig* now = engine::CameraRig::Active();
    const double time = engine::Time::realtimeSinceStartup();
    const float elapsed = started ? static_cast<float>(std::max(0.0, time - lastTime)) : 0.0f;
    lastTime = time;

    // A new rig: glide from the pose shown last frame (mid-blend too).
    if (started && now != rig) {
        fromEye = eye;
        fromRotation = rotation;
        left = BlendSeconds;
    }
    rig = now;
    started = true;
    left = std::max(0.0f, left - elapsed);
    if (left <= 0) {
        eye = targetEye;
        rotation = targetRotation;
    } else {
        const float t = 1 - left / BlendSeconds;
        // Eases in and out: a quarter of the time covers about 0.16 of the way. The target is read
        // anew each call, so a moving one is still met.
        const float eased = t * t * (3 - 2 * t);
        eye = engine::Vector3::Lerp(fromEye, targetEye, eased);
        rotation = engine::Quaternion::Slerp(fromRotation, targetRotation, eased);
    }
    return ViewCamera(eye, rotation, width, height);
}

}  // namespace frontend
