#pragma once
// The view the inn is drawn through: a perspective camera posed by the active camera rig (or a
// default that follows the player when the scene has no rig), mapping world points to window
// pixels with the origin at the top-left.
#include "engine/CameraRig.h"
#include "engine/Math.h"

namespace frontend {

class ViewCamera {
public:
    static constexpr float NearPlane = 0.1f;
    static constexpr float LongSideFov = engine::CameraRig::LongSideFov;   // degrees across the window's longer side

    // The pose of the rig driving the view; without one, above and behind the player (or the origin).
    static ViewCamera FromScene(int width, int height);
    // That pose alone, for blending between rigs.
    static void ScenePose(engine::Vector3& eye, engine::Quaternion& rotation);
    ViewCamera(engine::Vector3 eye, engine::Quaternion rotation, int width, int height);

    engine::Vector3 ToCamera(engine::Vector3 world) const;   // x right, y up, z depth ahead
    // Window pixels (x right, y down) of a camera-space point ahead of the near plane.
    engine::Vector2 ProjectCamera(engine::Vector3 camera) const {
        return {centerX + camera.x / camera.z * focal, centerY - camera.y / camera.z * focal};
    }
    // False for points behind the near plane.
    bool Project(engine::Vector3 world, engine::Vector2& pixel) const;

    engine::Vector3 Eye() const { return eye; }
    engine::Quaternion Rotation() const { return rotation; }
    engine::Vector3 Forward() const { return forward; }
    float Focal() const { return focal; }       // pixels per unit of x/z
    float CenterX() const { return centerX; }
    float CenterY() const { return centerY; }

private:
    engine::Vector3 eye;
    engine::Quaternion rotation;
    engine::Vector3 right, up, forward;
    float focal = 1, centerX = 0, centerY = 0;
};

}  // namespace frontend
