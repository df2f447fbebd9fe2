/*
 * Restores the owned receptionists at start and opens special orders when a CanCallOrder event
 * arrives. The listener is added in OnCreate; it sets a flag that CanCallSpecialCustomer reads and
 * that nothing in this class clears again.
 */
#include "game/world/Reception.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/GameData.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Receptionist.h"
#include "game/world/OwnedChildren.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Reception);

void Reception::Bind(engine::FieldBinder& b) { b.Field("upgradeCtrl", upgradeCtrl); }

void Reception::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::CanCallOrder>(this, &Reception::OpenSpecialCustomerMech);
}

void Reception::OnStart() {
    // The owned entry only selects which receptionist comes back: its data is ignored, and each
    // one restarts at level 1.
    ForEachOwnedChild<Receptionist>(*this, ObjectType::Receptionist, [](Receptionist& receptionist, const Tesk::ObjectData&) {
        receptionist.gameObject().SetActive(true);
        if (auto* level = GameData::Instance()->GetObject(receptionist.Info.id, 1)) level->Unlock();
        receptionist.Info.lv = 1;
    });
    if (upgradeCtrl) upgradeCtrl->SetEnabled(true);
}

void Reception::HireMoreReceptionist() {
    for (auto* receptionist : GetComponentsInChildren<Receptionist>()) receptionist->Unlock();
}

}  // namespace Halvane::Brumalo
