/*
 * Keeps the clean or dirty state that decides whether a guest may use this place, and switches its
 * collider on when cleaned.
 */
#include "game/facilities/Useable.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Useable);

void Useable::OnInteract(IInteractable*) {}

engine::Vector3 Useable::UsePos() const { return usePos ? usePos->position() : transform().position(); }

void Useable::Cleaned() {
    Status = ObjectStatus::Clean;
    if (useableCollider) useableCollider->SetEnabled(true);
}

void Useable::SetDirty() { Status = ObjectStatus::Dirty; }

void Useable::Bind(engine::FieldBinder& b) {
    // Without this call the base class's own fields would stay unbound.
    AInteractable::Bind(b);
    b.Field("usePos", usePos);
    b.Field("useableCollider", useableCollider);
    b.Field("Status", Status);
}

}  // namespace Halvane::Brumalo
