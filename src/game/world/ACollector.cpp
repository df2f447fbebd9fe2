/*
 * Routes trigger and contact entries through one Touch, so both kinds of collision collect alike.
 */
#include "game/world/ACollector.h"

#include "engine/Collider.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

void ACollector::OnTriggerEnter(engine::Collider& other) { Touch(&other.gameObject()); }
void ACollector::OnContactEnter(engine::Collider& other) { Touch(&other.gameObject()); }

void ACollector::Touch(engine::SceneObject* other) {
    if (!other) return;
    auto* interactable = other->GetComponent<IInteractable>();
    if (!interactable) return;
    // Told before it is collected, while an ACollectable still has its volume on; collecting
    // switches that off.
    interactable->OnInteract(this);
    if (auto* collectable = dynamic_cast<ICollectable*>(interactable)) collectable->OnCollected(this);
}

}  // namespace Halvane::Brumalo
