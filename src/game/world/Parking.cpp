/*
 * Brings the car park's guard back from the saved inventory at start and records a guard hired
 * later. OnStart looks for an inventory entry matching the guard's type and id, while HireSecurity
 * goes by whether the guard is active in the scene.
 */
#include "game/world/Parking.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/GameData.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/SecurityStaff.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Parking);

void Parking::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
}

void Parking::OnStart() {
    TakeDownWalls(hideWalls);
    if (security)
        for (const auto& owned : Tesk::UserData::Inventory().unlocked)
            if (owned.type == ObjectType::Security && owned.id == security->Info.id) {
                security->gameObject().SetActive(true);
                // The match came from the inventory, so the guard is unlocked here without
                // SaveUnlock.
                security->Unlock();
            }
    if (upgradeCtrl) upgradeCtrl->SetEnabled(true);
}

void Parking::HireSecurity() {
    // A guard that is switched off, or sits under a switched-off parent, is neither unlocked nor
    // saved.
    if (!security || !security->gameObject().activeInHierarchy()) return;
    security->Unlock();
    security->SaveUnlock();
}

void Parking::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("security", security);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("hideWalls", hideWalls);
}

}  // namespace Halvane::Brumalo
