/*
 * Sells the hiring of a staff member who already stands in the scene, switched off. Show offers
 * the point while that object is inactive. OnCompleted switches it on, tells the facility through
 * the upgrade controller, points the camera tour at it and then finishes the purchase.
 */
#include "game/progression/HireStaff.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"
#include "game/staff/Receptionist.h"
#include "game/staff/SecurityStaff.h"
#include "game/staff/Waiter.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(HireStaff);

namespace {

// An object without a T component gives an empty string, which ResolveTarget then stores over any
// earlier id.
template <class T>
std::string IdOn(const engine::SceneObject& object) {
    auto* member = object.GetComponent<T>();
    return member ? member->Info.id : std::string();
}

}  // namespace

void HireStaff::Bind(engine::FieldBinder& b) {
    AUpgrade::Bind(b);
    b.Field("staff", staff);
    b.Field("staffType", staffType);
}

void HireStaff::ResolveTarget() {
    lv = 1;
    if (!staff) return;
    switch (staffType) {
    case StaffType::Cleaner: id = IdOn<Cleaner>(*staff); break;
    case StaffType::Loader: id = IdOn<Loader>(*staff); break;
    case StaffType::Receptionist: id = IdOn<Receptionist>(*staff); break;
    case StaffType::Waiter: id = IdOn<Waiter>(*staff); break;
    case StaffType::Security: id = IdOn<SecurityStaff>(*staff); break;
    }
}

bool HireStaff::CheckToShow() { return staff && !staff->activeSelf(); }

void HireStaff::Show() {
    if (!CheckToShow()) Hide();
    else QueueForTour();
}

void HireStaff::OnCompleted() {
    // Switched on before the facility is told and before the tour follows it; from here
    // CheckToShow is false.
    if (staff) staff->SetActive(true);
    if (upgradeCtrl) {
        // The hire calls take no staff reference, so the type alone picks the facility: cleaner to
        // area, loader to storage, receptionist to reception, waiter to restaurant, security to
        // car park.
        switch (staffType) {
        case StaffType::Cleaner: upgradeCtrl->HireCleaner(); break;
        case StaffType::Loader: upgradeCtrl->HireMoreLoader(); break;
        case StaffType::Receptionist: upgradeCtrl->HireReceptionist(); break;
        case StaffType::Waiter: upgradeCtrl->HireWaiter(); break;
        case StaffType::Security: upgradeCtrl->HireSecurity(); break;
        }
    }
    if (auto* tour = TutorialCamFollow::Instance(); tour && staff) tour->ShowStaff(&staff->transform());
    FinishPurchase();
}

}  // namespace Halvane::Brumalo
