#include "game/facilities/Recycle.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/supplies/Refiller.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Recycle);

void Recycle::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("fillTarget", fillTarget);
    b.Field("character", character);
    b.Field("interactArea", interactArea);
}

void Recycle::OnStart() {
    ARefillable::OnStart();
    // Needing for good; the marking waits for the player to carry something.
    ARefillable::SetNeedRefill();
    SetRemainTime();
    EnableInteract();
    Tesk::EventDispatcherExtension::AddListener<EventDefine::BringingEvent>(this, &Recycle::SetNeedRefill);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::NotBringEvent>(this, &Recycle::SetNotNeedRefill);
}

void Recycle::SetNeedRefill() {
    ARefillable::SetNeedRefill();
    SetRemainTime();
    EnableInteract();
    if (interactArea) interactArea->SetActive(true);
}

void Recycle::SetNotNeedRefill() {
    if (interactArea) interactArea->SetActive(false);
}

void Recycle::OnCompleted() {
    if (character) character->Throw(this);
    // Still needing and still refilling: the next item goes after another full wait.
    SetRemainTime();
}

}  // namespace Halvane::Brumalo
