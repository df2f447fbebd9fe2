/*
 * Builds a world-space box from the object's transform and the local fields. Volume::Box takes
 * half extents, so a size of 2 at scale 3 becomes 3.
 */
#include "engine/BoxCollider.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

Volume BoxCollider::WorldVolume() const {
    const Transform& t = transform();
    return Volume::Box(t.TransformPoint(center), t.rotation(), Vector3::Scale(size, t.lossyScale()) * 0.5f);
}

void BoxCollider::Bind(FieldBinder& b) {
    Collider::Bind(b);
    b.Field("center", center);
    b.Field("size", size);
}

}  // namespace engine
