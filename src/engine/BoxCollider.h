#pragma once
// A box volume: `size` full extents before the object's scale, `center` in the object's space.
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    PhysicsField<Vector3> center = Vector3::Zero();
    PhysicsField<Vector3> size = Vector3::One();

    Volume WorldVolume() const override;
    void Bind(FieldBinder& binder) override;   // center, size and the collider's fields

protected:
    std::array<float, 6> LocalShape() const override {
        const Vector3& c = center;
        const Vector3& s = size;
        return {c.x, c.y, c.z, s.x, s.y, s.z};
    }
};

}  // namespace engine
