/*
 * Opens and closes the sake pick-up zone on order events. The listeners follow changes as they
 * come, while each switch-on sets the zone afresh from the desk's current special order, so it
 * does not depend on an earlier event.
 */
#include "game/facilities/Sake.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/facilities/Reception.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Sake);

void Sake::Bind(engine::FieldBinder& b) {
    b.Field("interactCollider", interactCollider);
    b.Field("interactArea", interactArea);
    b.Field("reception", reception);
}

void Sake::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OrderingSake>(this, &Sake::EnableInteract);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::DoneSakeOrder>(this, &Sake::DisableInteract);
}

void Sake::OnEnable() {
    if (!reception) reception = scene().FindObjectOfType<Reception>(true);
    const Customer* ordering = reception ? reception->specialOrderCustomer.Get() : nullptr;
    // No desk, no special order and an order already served all close the zone; only an unserved
    // order opens it.
    if (ordering && !ordering->IsServed()) EnableInteract();
    else DisableInteract();
}

// Volume and marking are tested separately, so a station may have just one of them.
void Sake::EnableInteract() {
    if (interactCollider) interactCollider->SetEnabled(true);
    if (interactArea) interactArea->SetActive(true);
}

void Sake::DisableInteract() {
    if (interactCollider) interactCollider->SetEnabled(false);
    if (interactArea) interactArea->SetActive(false);
}

}  // namespace Halvane::Brumalo
