/*
 * Turns a pose and a window size into a perspective camera, then maps world points to pixels with
 * it. FromScene gets the pose from ScenePose and passes it to the constructor, which works out the
 * axes, focal length and centre once; ToCamera and Project only read them. A camera is therefore a
 * snapshot: after the rig moves or the window is resized, a new one must be built.
 */
#include "frontend/desktop/ViewCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/CameraRig.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/world/Tags.h"

namespace frontend {

namespace {

// Walks the hierarchy depth first with its own stack. An inactive object is dropped before its
// children are pushed, so its whole subtree is skipped. Null when no active object carries the
// tag.
engine::SceneObject* FindPlayer(engine::Scene& scene) {
    std::vector<engine::Transform*> stack;
    for (auto& root : scene.Roots()) stack.push_back(&root->transform());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        auto& o = t->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (o.CompareTag(Halvane::Brumalo::Tags::Player)) return &o;
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
}

}  // namespace

ViewCamera ViewCamera::FromScene(int width, int height) {
    engine::Vector3 eye;
    engine::Quaternion rotation;
    ScenePose(eye, rotation);
    return ViewCamera(eye, rotation, width, height);
}

void ViewCamera::ScenePose(engine::Vector3& eye, engine::Quaternion& rotation) {
    if (auto* rig = engine::CameraRig::Active()) {
        eye = rig->transform().position();
        rotation = rig->transform().rotation();
        return;
    }
    // No rig yet: look down at the player the way the inn's follow camera will.
    engine::Vector3 focus;
    auto& engine = engine::Engine::Instance();
    if (auto* player = FindPlayer(engine.ActiveScene())) focus = player->transform().position();
    else if (auto* p = FindPlayer(engine.PersistentScene())) focus = p->transform().position();
    // At a pitch of 50 degrees the view ray from 15 up meets the focus height about 12.6 ahead, so
    // the focus, 13 ahead, sits close to the middle of the picture.
    eye = focus + engine::Vector3{0, 15, -13};
    rotation = engine::Quaternion::Euler(50, 0, 0);
}

ViewCamera::ViewCamera(engine::Vector3 eye, engine::Quaternion rotation, int width, int height)
    : eye(eye),
      rotation(rotation),
      right(rotation * engine::Vector3::Right()),
      up(rotation * engine::Vector3::Up()),
      forward(rotation * engine::Vector3::Forward()) {
    // The 1 keeps the focal length above zero for a window with no size. A 1280x720 window and a
    // 720x1280 one get the same focal length.
    const float longSide = static_cast<float>(std::max({1, width, height}));
    focal = longSide * 0.5f / std::tan(LongSideFov * 0.5f * engine::Deg2Rad);
    centerX = static_cast<float>(width) * 0.5f;
    centerY = static_cast<float>(height) * 0.5f;
}

engine::Vector3 ViewCamera::ToCamera(engine::Vector3 world) const {
    engine::Vector3 d = world - eye;
    return {engine::Vector3::Dot(d, right), engine::Vector3::Dot(d, up), engine::Vector3::Dot(d, forward)};
}

bool ViewCamera::Project(engine::Vector3 world, engine::Vector2& pixel) const {
    engine::Vector3 c = ToCamera(world);
    // ProjectCamera divides by z, so this test must come first. On false, pixel is left as it was;
    // on true it may still lie outside the window.
    if (c.z < NearPlane) return false;
    pixel = ProjectCamera(c);
    return true;
}

}  // namespace frontend
