/*
 * Restores and advances a region's room order, reveals the other points and passes purchases to
 * whatever carries them out. OnStart hides the region's points, restores the saved position and
 * only then hands the controller to UpgradeObserver, whose Init reads that position.
 * StartUpgradeRoomOrder begins the order at 0, and ShowNextUpgradeRoomBox moves it one step at a
 * time, saving before it raises the event. In region 1 a start asked for by the tutorial also
 * needs play to have begun, and the two events may come in either order.
 */
#include "game/progression/UpgradeCtrl.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/UpgradeObserver.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"
#include "game/map/Area.h"
#include "game/facilities/Parking.h"
#include "game/facilities/Reception.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeCtrl);

using Tesk::EventDispatcherExtension;

void UpgradeCtrl::Bind(engine::FieldBinder& b) {
    b.Field("area", area);
    b.Field("storage", storage);
    b.Field("restaurant", restaurant);
    b.Field("reception", reception);
    b.Field("parking", parking);
    b.Field("region", region);
    b.Field("upgradeRoomOrder", upgradeRoomOrder);
    b.Field("upgradeOtherOrder", upgradeOtherOrder);
    b.Field("instruction", instruction);
    b.Field("upgradingRoomIndex", upgradingRoomIndex);
}

// The controller may sit on its facility's object or on a child of it.
template <class T>
T* UpgradeCtrl::Owner(engine::Ref<T>& slot) {
    // The slot is taken by reference, so a component once found is kept and not searched for
    // again; while none is found, the slot stays empty and the next call searches anew.
    if (!slot) slot = GetComponentInParent<T>(true);
    return slot.Get();
}

void UpgradeCtrl::OnEnable() {
    EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &UpgradeCtrl::CheckOtherUpgradeable, true);
    EventDispatcherExtension::AddListener<EventDefine::OnUpgradeDone>(this, &UpgradeCtrl::CheckOtherUpgradeable, true);
    // The first run re-checks once the room order is set up.
    if (HasStarted()) CheckOtherUpgradeable();
}

void UpgradeCtrl::OnStart() {
    EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &UpgradeCtrl::OnStartGame);
    if (region != 0) {
        Owner(area);
        for (auto& point : upgradeRoomOrder)
            if (point) point->SetActive(false);
        for (auto& point : upgradeOtherOrder)
            if (point) point->SetActive(false);
        auto* data = GameData::Instance();
        data->SetUpgradingIndexs();
        SetUpgradeIndex(data->GetUpIndex(region).roomIndex);
        if (region == 1) {
            UpgradeObserver::Instance()->Init(this);
            EventDispatcherExtension::AddListener<EventDefine::StartUpgradeRoom>(this, &UpgradeCtrl::OnStartUpgradeRoom, true);
            // The tutorial ended in an earlier run but the order was never begun: nothing would begin it now.
            if (upgradingRoomIndex == NotBegun && !Tesk::UserData::Inventory().isTutorial) StartUpgradeRoomOrder();
        } else if (upgradingRoomIndex == NotBegun) {
            StartUpgradeRoomOrder();
        }
    }
    // Comes after the hiding above, so that points whose conditions already hold are shown again.
    CheckOtherUpgradeable();
}

void UpgradeCtrl::OnStartGame() {
    playBegan = true;
    // Picks up a request made before play began; hearing the event again changes nothing, as the
    // started flag stops a second begin.
    if (region == 1 && startAsked) StartUpgradeRoomOrder();
}

void UpgradeCtrl::OnStartUpgradeRoom() {
    // Region 1's order begins only once play began, even when the tutorial ends inside that event.
    if (playBegan) StartUpgradeRoomOrder();
    else startAsked = true;
}

void UpgradeCtrl::SetUpgradingRoomIndex(int32_t value) {
    upgradingRoomIndex = value;
    Tesk::UserData::Inventory().SaveRoomIndex(region, value);
}

// Position -1 shows nothing, 0 shows the hint and the first point, and 3 shows the fourth point
// without the hint. In region 1 a restored 2 or more must announce the mechanics from here,
// because UpgradeObserver::CheckOpenMech reacts only when a finished step lands exactly on 2.
void UpgradeCtrl::SetUpgradeIndex(int32_t roomIndex) {
    upgradingRoomIndex = roomIndex;
    if (roomIndex != NotBegun) {
        if (roomIndex == 0) ShowInstruction();
        ShowRoomStep(roomIndex);
    }
    if (region == 1 && roomIndex >= OpensMechanics) StartRoutine(AnnounceMechanicsWhenAllStarted());
}

engine::Routine UpgradeCtrl::AnnounceMechanicsWhenAllStarted() {
    co_await engine::EndOfFrame();
    EventDispatcherExtension::Dispatch<EventDefine::CanCallOrder>(this);
    EventDispatcherExtension::Dispatch<EventDefine::OpenBoosterOffer>(this);
}

void UpgradeCtrl::StartUpgradeRoomOrder() {
    // Position 0 passes the first test, so the flag is what stops a second call in the same run.
    // After a restored 0 one call still gets through, which stores 0 and shows the first point
    // again.
    if (upgradingRoomIndex > 0 || isUpgradeFlowStarted) return;
    isUpgradeFlowStarted = true;
    ShowInstruction();
    SetUpgradingRoomIndex(0);
    ShowRoomStep(0);
}

void UpgradeCtrl::ShowNextUpgradeRoomBox() {
    // The position must move before the event goes out: UpgradeObserver reads it there, so
    // finishing step 1 has to be seen as position 2 for orders and offers to open.
    SetUpgradingRoomIndex(upgradingRoomIndex + 1);
    HideInstruction();
    if (region == 1) EventDispatcherExtension::Dispatch<EventDefine::OnUpgradeRoomDone>(this);
    ShowRoomStep(upgradingRoomIndex);
}

void UpgradeCtrl::ShowRoomStep(int32_t position) {
    // Past the end the order is over; the point's own enable hook decides whether it stays shown.
    if (position < 0 || position >= static_cast<int32_t>(upgradeRoomOrder.size())) return;
    if (auto& point = upgradeRoomOrder[static_cast<size_t>(position)]) point->SetActive(true);
}

bool UpgradeCtrl::IsCurrentRoomStep(const engine::SceneObject* point) const {
    // Both ends are ruled out before indexing: with five points, -1 means not begun and 5 means
    // the order is over, and neither has a current step.
    if (!point || upgradingRoomIndex < 0 || upgradingRoomIndex >= static_cast<int32_t>(upgradeRoomOrder.size())) return false;
    return upgradeRoomOrder[static_cast<size_t>(upgradingRoomIndex)] == point;
}

void UpgradeCtrl::ShowInstruction() {
    if (instruction) instruction->SetActive(true);
}

void UpgradeCtrl::HideInstruction() {
    if (instruction && instruction->activeSelf()) instruction->SetActive(false);
}

void UpgradeCtrl::CheckOtherUpgradeable() {
    for (auto& object : upgradeOtherOrder) {
        // Points are only ever switched on here; one already shown is skipped without testing its
        // conditions again.
        if (!object || object->activeSelf()) continue;
        auto* point = object->GetComponent<AUpgrade>();
        if (point && !point->Completed() && point->CheckCondition()) object->SetActive(true);
    }
}

// With no area on this object or above it, the call does nothing; the other forwarders that go
// through Owner treat a missing facility the same way.
void UpgradeCtrl::HireCleaner() {
    if (auto* owner = Owner(area)) owner->HireCleaner();
}

void UpgradeCtrl::UpgradeCleaner(uint32_t optionVisual) {
    if (auto* owner = Owner(area)) owner->UpgradeCleaner(optionVisual);
}

Cleaner* UpgradeCtrl::GetCleaner() {
    auto* owner = Owner(area);
    return owner ? owner->GetCleaner() : nullptr;
}

void UpgradeCtrl::ExpandRoom(Room* room) {
    if (auto* owner = Owner(area)) owner->ExpandRoom(room);
}

// The room is told directly, without going through the area as ExpandRoom does.
void UpgradeCtrl::UpgradeRoom(Room* room, uint32_t optionVisual) {
    if (room) room->Upgrade(optionVisual);
}

void UpgradeCtrl::ExpandToilet() {
    if (auto* owner = Owner(area)) owner->ExpandToilet();
}

void UpgradeCtrl::ExpandOnsen() {
    if (auto* owner = Owner(area)) owner->ExpandOnsen();
}

// Null when no storage is found, so the caller has to test the result.
Loader* UpgradeCtrl::GetLoaderToUpgrade() {
    auto* owner = Owner(storage);
    return owner ? owner->GetUpgradeableLoader() : nullptr;
}

void UpgradeCtrl::HireMoreLoader() {
    if (auto* owner = Owner(storage)) owner->HireLoader();
}

void UpgradeCtrl::UpgradeLoader(uint32_t optionVisual) {
    if (auto* owner = Owner(storage)) owner->UpgradeLoader(optionVisual);
}

void UpgradeCtrl::HireWaiter() {
    if (auto* owner = Owner(restaurant)) owner->HireWaiter();
}

void UpgradeCtrl::HireReceptionist() {
    if (auto* owner = Owner(reception)) owner->HireMoreReceptionist();
}

void UpgradeCtrl::HireSecurity() {
    if (auto* owner = Owner(parking)) owner->HireSecurity();
}

}  // namespace Halvane::Brumalo
