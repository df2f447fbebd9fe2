/*
 * Registers the body with Physics when the component is enabled and removes it when disabled, so
 * the two hooks must stay paired.
 */
#include "engine/Body.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Physics.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Body);

void Body::Bind(FieldBinder& b) {
    b.Field("velocity", velocity);
    b.Field("isKinematic", isKinematic);
}

void Body::OnEnable() { Physics::Instance().Add(this); }
void Body::OnDisable() { Physics::Instance().Remove(this); }

}  // namespace engine
