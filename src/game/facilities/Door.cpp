/*
 * Keeps a count of the colliders inside the door's volume and plays a state only when that count
 * leaves or returns to zero.
 */
#include "game/facilities/Door.h"

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Door);

void Door::Bind(engine::FieldBinder& b) {
    b.Field("animator1", animator1);
    b.Field("animator2", animator2);
}

void Door::OnInteract(const std::string& state) {
    if (animator1) animator1->Play(state);
    if (animator2) animator2->Play(state);
}

// Enter and exit must get the same answer for a collider, so its body and tags have to stay
// unchanged while it is inside, or the count drifts.
bool Door::Counts(const engine::Collider& other) const {
    const engine::Body* body = other.AttachedBody();
    return body && !body->CompareTag(Tags::Ignore) && !other.CompareTag(Tags::Ignore);
}

void Door::OnTriggerEnter(engine::Collider& other) {
    if (!Counts(other)) return;
    // With two guests the count runs 0, 1, 2, 1, 0: only the first step opens and only the last
    // closes.
    if (inside++ == 0) OnInteract(Open);
}

void Door::OnTriggerExit(engine::Collider& other) {
    if (!Counts(other) || inside == 0) return;
    if (--inside == 0) OnInteract(Close);
}

}  // namespace Halvane::Brumalo
