#pragma once
// A capsule volume along a local axis (`direction` 0 = x, 1 = y, 2 = z): `height` is end to end,
// caps included. Scale stretches the height along the axis; the radius takes the larger of the two
// other scales.
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Volume WorldVolume() const override;
    void Bind(FieldBinder& binder) override;   // center, radius, height, direction, collider fields

protected:
    std::array<float, 6> LocalShape() const override { return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)}; }
};

}  // namespace engine
