/*
 * Places camera rigs, picks the one that drives the view and projects world points through it.
 * Rigs enter a list kept in the engine's slots when enabled and leave it when disabled, and Active
 * searches that list on each call. WorldToScreen reads the driving rig's transform, which Snap
 * last set from the target.
 */
#include "engine/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraRig);

namespace {
// The engine's enabled rigs, in the order they were enabled.
struct EnabledRigs {
    std::vector<CameraRig*> rigs;
    uint64_t counter = 0;
};
EnabledRigs& Enabled() { return Engine::Instance().slots().Get<EnabledRigs>(); }
}  // namespace

void CameraRig::Bind(FieldBinder& b) {
    b.Field("target", target);
    b.Field("offset", offset);
    b.Field("rotation", rotation);
    b.Field("priority", priority);
}

CameraRig* CameraRig::Active() {
    CameraRig* best = nullptr;
    for (CameraRig* rig : Enabled().rigs)
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->enabledOrder > best->enabledOrder))
            best = rig;
    return best;
}

void CameraRig::OnEnable() {
    auto& enabled = Enabled();
    // The counter only grows, so enabling a rig again makes it the newest: with equal priorities,
    // A (1) loses to B (2) but wins once re-enabled as 3.
    enabledOrder = ++enabled.counter;
    enabled.rigs.push_back(this);
    Snap();
}

void CameraRig::OnDisable() { std::erase(Enabled().rigs, this); }

void CameraRig::OnLateUpdate() { Snap(); }

void CameraRig::Snap() {
    // Without a target the position stays, but the rotation is still applied.
    if (Transform* t = target.Get()) transform().SetPosition(t->position() + offset);
    transform().SetRotation(Quaternion::Euler(rotation));
}

}  // namespace engine

namespace engine {

bool CameraRig::WorldToScreen(Vector3 world, Vector2& screen) {
    CameraRig* rig = Active();
    if (!rig) return false;
    const Quaternion rotation = rig->transform().rotation();
    const Vector3 d = world - rig->transform().position();
    // Dot products with the rig's own axes give the point in camera space, with z as the depth.
    const Vector3 c{Vector3::Dot(d, rotation * Vector3::Right()), Vector3::Dot(d, rotation * Vector3::Up()),
                    Vector3::Dot(d, rotation * Vector3::Forward())};
    // Also keeps the divisions by c.z below away from zero.
    if (c.z <= 0.1f) return false;
    const float width = static_cast<float>(std::max(1, Platform::ScreenWidth()));
    const float height = static_cast<float>(std::max(1, Platform::ScreenHeight()));
    // Pixels per unit of slope: at 1080 x 1920 this is 960 / tan(33°), about 1478, so a point with
    // c.x / c.z = 0.1 lands about 148 pixels right of centre.
    const float focal = std::max(width, height) * 0.5f / std::tan(LongSideFov * 0.5f * Deg2Rad);
    screen = {width * 0.5f + c.x / c.z * focal, height * 0.5f + c.y / c.z * focal};
    return true;
}

}  // namespace engine
