#pragma once
// A capsule volume along a local axis (`direction` 0 = x, 1 = y, 2 = z): `height` is end to end,
// caps included. Scale stretches the height along the axis; the radius takes the larger of the two
// other scales.
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    PhysicsField<Vector3> center = Vector3::Zero();
    PhysicsField<float> radius = 0.5f;
    PhysicsField<float> height = 2.0f;
    PhysicsField<int> direction = 1;

    Volume WorldVolume() const override;
    void Bind(FieldBinder& binder) override;   // center, radius, height, direction, collider fields

protected:
    std::array<float, 6> LocalShape() const override {
        const Vector3& c = center;
        return {c.x, c.y, c.z, radius, height, static_cast<float>(direction.Get())};
    }
};

}  // namespace engine
