/*
 * Turns the capsule's local fields into a world volume, given as the two cap centres and a radius,
 * and binds those fields.
 */
#include "engine/CapsuleCollider.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

Volume CapsuleCollider::WorldVolume() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // Keeps the index into scales and local within bounds whatever direction holds.
    int axis = std::clamp(direction.Get(), 0, 2);
    // With radius 0.5, height 2, direction 1 and scale (1, 2, 3), r is 0.5 * 3 = 1.5 and half is 2
    // - 1.5 = 0.5, so the capsule measures 4 end to end.
    float r = std::fabs(radius.Get()) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    // The caps sit inside the height; a height below two radii leaves a sphere.
    float half = std::max(0.0f, std::fabs(height.Get()) * scales[axis] * 0.5f - r);
    Vector3 local[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 c = t.TransformPoint(center), along = t.rotation() * local[axis] * half;
    return Volume::Capsule(c - along, c + along, r);
}

void CapsuleCollider::Bind(FieldBinder& b) {
    Collider::Bind(b);
    b.Field("center", center);
    b.Field("radius", radius);
    b.Field("height", height);
    b.Field("direction", direction);
    if (direction < 0 || direction > 2) b.Fail("direction", "expected 0 (x), 1 (y) or 2 (z)");
}

}  // namespace engine
