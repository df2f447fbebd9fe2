/*
 * Brings one area's rooms, bath, toilet block and cleaner to the state the inventory records, then
 * serves the map and the paid upgrades. At start the map goes first, then owned parts are matched
 * by id and unlocked, and the room list is cut down to the rooms that are on. For a guest, the map
 * first asks whether a facility takes it and only then fetches the place and look-at target. Bath
 * and toilet block also register their service with the map, which is what lets guests be sent to
 * them.
 */
#include "game/map/Area.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Cleaner.h"
#include "game/map/MapCtrl.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/WC.h"
#include "game/map/WallsDown.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Area);

void Area::Bind(engine::FieldBinder& b) {
    b.Field("mapCtrl", mapCtrl);
    b.Field("rooms", rooms);
    b.Field("onsen", onsen);
    b.Field("wc", wc);
    b.Field("cleaner", cleaner);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("region", region);
    b.Field("nearestToFurthestRegion", nearestToFurthestRegion);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("hideWalls", hideWalls);
    b.Field("restaurantWaitingPosAmount", restaurantWaitingPosAmount);
}

// Searches once and keeps the result; while nothing is found it returns null and searches again on
// the next call, so callers test it.
MapCtrl* Area::Map() {
    if (!mapCtrl)
        if (auto* found = scene().FindObjectOfType<MapCtrl>(true)) mapCtrl = engine::Ref<MapCtrl>(found);
    return mapCtrl.Get();
}

Cleaner* Area::GetCleaner() const { return cleaner.Get(); }

void Area::OnEnable() { RaiseRestaurantWaitingPlaces(); }

void Area::RaiseRestaurantWaitingPlaces() {
    auto* map = Map();
    if (map && map->restaurant) map->restaurant->SetWaitingPosAmount(restaurantWaitingPosAmount);
}

void Area::OnStart() {
    // The map's start switches on the owned parts this start builds on.
    if (auto* map = Map()) map->StartMap();
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Area::OnStartGame);
    Tesk::EventDispatcherExtension::AddListener(this, &Area::OnNeedClean);
    HideWalls();
    // Must come before RereadRooms: it looks for owned rooms in the full bound list, where they
    // may still be switched off, and the reread keeps only those that are on.
    RestoreOwned();
    RereadRooms();
    if (upgradeCtrl) {
        upgradeCtrl->gameObject().SetActive(true);
        upgradeCtrl->SetEnabled(true);
    }
}

void Area::HideWalls() { TakeDownWalls(hideWalls); }

void Area::RestoreOwned() {
    auto* map = Map();
    // The inventory covers the whole inn, so entries whose id matches nothing here belong
    // elsewhere and are passed over.
    for (const auto& owned : Tesk::UserData::Inventory().unlocked) {
        switch (owned.type) {
        case ObjectType::Room:
            for (auto& room : rooms)
                if (room && room->Info.id == owned.id) {
                    room->gameObject().SetActive(true);
                    // The last argument is false when restoring and true in ExpandRoom, which
                    // tells a fresh purchase apart; Unlock on the bath and toilet block follows
                    // the same pattern.
                    room->UnlockLevel(owned.lv, owned.visualChosen, false);
                    break;
                }
            break;
        case ObjectType::Cleaner:
            if (cleaner && cleaner->Info.id == owned.id) cleaner->UnlockLevel(owned.lv, owned.visualChosen);
            break;
        case ObjectType::Onsen:
            if (onsen && onsen->Info.id == owned.id) {
                onsen->Unlock(false);
                onsen->GetAmount();
                if (map) map->AddServableService(Service::Onsen);
            }
            break;
        case ObjectType::Toilet:
            if (wc && wc->Info.id == owned.id) {
                wc->Unlock(false);
                wc->GetAmount();
                if (map) map->AddServableService(Service::Toilet);
            }
            break;
        default: break;
        }
    }
}

// Replaces the whole list, so references to its entries do not survive the call; ExpandRoom holds
// a Room pointer instead.
void Area::RereadRooms() {
    rooms.clear();
    for (auto* room : GetComponentsInChildren<Room>()) rooms.emplace_back(room);
}

void Area::OnStartGame() {
    for (auto& room : rooms)
        if (room) room->CheckCanUseRoom();
}

void Area::OnNeedClean(const EventDefine::NeedCleanEvent& e) {
    // Every area hears the event, and only the one whose id it carries passes the room to its
    // cleaner.
    if (e.areaId == Info.id && cleaner && e.needCleanRoom) cleaner->AddMission(e.needCleanRoom.Get());
}

bool Area::CallCustomerToOnsen(Customer* customer) const {
    // activeInHierarchy is also false when the area itself is off, so a neighbour not yet opened
    // refuses guests. The request is not made to a bath that is off.
    return onsen && onsen->gameObject().activeInHierarchy() && onsen->ProgressCustomerUseOnsenRequest(customer);
}

bool Area::CallCustomerToOnsenLine(Customer* customer) const {
    return onsen && onsen->gameObject().activeInHierarchy() && onsen->HasRoomInLine(customer);
}

bool Area::CallCustomerToWC(Customer* customer) const {
    return wc && wc->gameObject().activeInHierarchy() && wc->ProcessCustomerUseSaunaRequest(customer);
}

// Call this only after the matching CallCustomerTo method returned true: it uses the bath without
// a null test, as do GetVIPOnsenSlot and GetWaitingWCSlot. The look-at and change-clothes getters
// may return null.
engine::Vector3 Area::GetWaitingOnsenSlot(Customer* customer) { return onsen->GetWaitingSlot(customer); }
OnsenSlot* Area::GetVIPOnsenSlot(Customer* customer) { return onsen->GetVIPSlot(customer); }
engine::Transform* Area::GetLookAtOnsenTarget() const { return onsen ? onsen->center.Get() : nullptr; }
engine::Transform* Area::GetChangeClothesPos() const { return onsen ? onsen->changeClothesPos.Get() : nullptr; }
engine::Vector3 Area::GetWaitingWCSlot(Customer* customer) { return wc->GetWaitingSlot(customer); }
engine::Transform* Area::GetLookAtWCTarget() const { return wc ? wc->center.Get() : nullptr; }

// Runs for a purchase and again at every start through MapCtrl::StartMap, so it has to stay
// harmless when repeated.
void Area::Unlock() {
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Info.lv = 1;
}

void Area::ExpandOnsen() {
    if (auto* map = Map()) map->AddServableService(Service::Onsen);
    if (onsen) onsen->Unlock(true);
}

void Area::ExpandToilet() {
    if (auto* map = Map()) map->AddServableService(Service::Toilet);
    if (wc) wc->Unlock(true);
}

void Area::ExpandRoom(Room* room) {
    if (!room) return;
    // Switched on first, or RereadRooms would leave the new room out of the list.
    room->gameObject().SetActive(true);
    RereadRooms();
    room->UnlockLevel(1, 1, true);
    room->Info.lv = 1;
    // Sent last, so listeners find the room on, listed and at level 1.
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::CanUseEvent{engine::Ref<Room>(room)});
}

void Area::HireCleaner() {
    if (!cleaner) return;
    cleaner->gameObject().SetActive(true);
    cleaner->Upgrade(1);
    // Hands over every listed room without testing here whether it is dirty, since rooms may have
    // been used before there was a cleaner.
    for (auto& room : rooms) cleaner->AddMission(room.Get());
}

void Area::UpgradeCleaner(uint32_t look) {
    if (!cleaner) return;
    cleaner->Upgrade(look);
    // The camera is shown the cleaner only while a TutorialCamFollow exists; the upgrade itself
    // does not depend on it.
    if (auto* tour = TutorialCamFollow::Instance()) tour->ShowStaff(&cleaner->transform());
}

void Area::UpgradeRoom(Room* room, uint32_t look) {
    if (room) room->Upgrade(look);
}

}  // namespace Halvane::Brumalo
