/*
 * Switches the sake station's pick-up point by turning its collider and its floor marking on or
 * off together. Each reference is tested separately, so a station with only one of them still
 * switches that one.
 */
#include "game/world/Sake.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Sake);

void Sake::EnableInteract() {
    if (interactCollider) interactCollider->SetEnabled(true);
    if (interactArea) interactArea->SetActive(true);
}

void Sake::DisableInteract() {
    if (interactCollider) interactCollider->SetEnabled(false);
    if (interactArea) interactArea->SetActive(false);
}

void Sake::Bind(engine::FieldBinder& b) {
    b.Field("interactCollider", interactCollider);
    b.Field("interactArea", interactArea);
}

}  // namespace Halvane::Brumalo
