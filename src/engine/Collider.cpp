/*
 * Holds what the collider shapes share: registration with Physics while enabled, the overlap test
 * on world volumes, and the search for the body that moves them.
 */
#include "engine/Collider.h"

#include "engine/Body.h"
#include "engine/FieldBinder.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace engine {

// Starts at the collider's own object and climbs, so the nearest body wins; disabled bodies are
// passed over.
Body* Collider::AttachedBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().Components())
            if (auto* b = dynamic_cast<Body*>(c.get()); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}

bool Collider::Overlaps(const Collider& other) const { return Intersect(WorldVolume(), other.WorldVolume()).hit; }

void Collider::Bind(FieldBinder& b) {
    b.Field("isTrigger", isTrigger);
    bool on = enabled();
    b.Field("enabled", on);
    // Goes through SetEnabled so that a changed value also runs the enable or disable hooks.
    SetEnabled(on);
}

void Collider::OnEnable() { Physics::Instance().Add(this); }
void Collider::OnDisable() { Physics::Instance().Remove(this); }

}  // namespace engine
