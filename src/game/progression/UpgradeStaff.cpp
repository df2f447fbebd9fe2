/*
 * Decides whether a staff point can be offered and passes the chosen look to the controller.
 * Loader and cleaner are looked up through the controller on each check, so the decision follows
 * their current level. Show either queues the point for the camera tour or hides it, depending on
 * what CheckPrerequisite finds.
 */
#include "game/progression/UpgradeStaff.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeStaff);

void UpgradeStaff::Bind(engine::FieldBinder& b) {
    AChoosingUpgrade::Bind(b);
    b.Field("staffType", staffType);
    b.Field("region", region);
}

void UpgradeStaff::ResolveTarget() {
    // Emptied first, so a staff member that cannot be found leaves no earlier id behind.
    id.clear();
    if (upgradeCtrl) {
        if (staffType == StaffType::Loader) {
            if (auto* loader = upgradeCtrl->GetLoaderToUpgrade()) id = loader->Info.id;
        } else if (staffType == StaffType::Cleaner) {
            if (auto* cleaner = upgradeCtrl->GetCleaner()) id = cleaner->Info.id;
        }
    }
    lv = nextLv;
    ShowLevel();
}

bool UpgradeStaff::CheckPrerequisite() {
    Map();
    uint32_t level = 0;
    if (staffType == StaffType::Loader) {
        auto* loader = upgradeCtrl ? upgradeCtrl->GetLoaderToUpgrade() : nullptr;
        if (!loader) return false;
        level = loader->Info.lv;
    } else if (staffType == StaffType::Cleaner) {
        auto* cleaner = upgradeCtrl ? upgradeCtrl->GetCleaner() : nullptr;
        if (!cleaner) return false;
        level = cleaner->Info.lv;
    } else {
        return true;
    }
    // With nextLv 2, a member at level 1 passes, one at level 2 marks the point completed, and one
    // at level 0 merely fails, so the point can still come up later.
    if (nextLv == level + 1) return true;
    if (nextLv <= level) completed = true;
    return false;
}

void UpgradeStaff::Show() {
    if (isChoosing) return;
    if (!CheckToShow()) {
        if (completed) {
            // The id and level are refreshed before the records are deleted.
            ResolveTarget();
            DeleteSavedRecords();
        }
        Hide();
        return;
    }
    QueueForTour();
}

void UpgradeStaff::ApplyChoice(uint32_t option) {
    if (!upgradeCtrl) return;
    if (staffType == StaffType::Loader) upgradeCtrl->UpgradeLoader(option);
    else if (staffType == StaffType::Cleaner) upgradeCtrl->UpgradeCleaner(option);
}

void UpgradeStaff::AfterChoice() {
    // Staff without levels have nothing left to raise: without this the re-check would sell it again.
    if (staffType != StaffType::Loader && staffType != StaffType::Cleaner) completed = true;
}

}  // namespace Halvane::Brumalo
