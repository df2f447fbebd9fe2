/*
 * Supplies the box that BoxInteraction switches and removes the object from play.
 */
#include "game/world/AInteractable.h"

#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

engine::BoxCollider* AInteractable::Box() const {
    // The first lookup is kept in boxCollider; an object without a box searches again at the next
    // call and yields null.
    if (!boxCollider) const_cast<AInteractable*>(this)->boxCollider = GetComponent<engine::BoxCollider>();
    return boxCollider.Get();
}

void AInteractable::RemoveSelf() {
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
}

void AInteractable::Bind(engine::FieldBinder& b) {
    b.Field("boxCollider", boxCollider);
    b.Field("halfSize", halfSize);
}

}  // namespace Halvane::Brumalo
