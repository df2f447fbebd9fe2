/*
 * Tracks whether a room can be let from two separate states: its messable objects and the isUsing
 * flag. SetDirty marks the objects and asks for cleaning; each CleanEvent for this room then leads
 * to a new check, which announces the room once both states allow it. Unlocking and upgrading
 * change Info first and then load the look, which is chosen from it.
 */
#include "game/facilities/Room.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/map/Area.h"
#include "game/world/LookSwap.h"
#include "game/world/ObjectDataFields.h"
#include "game/supplies/RefillByDuration.h"
#include "game/world/ResourceField.h"
#include "game/facilities/Useable.h"
#include "game/map/WallsDown.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Room);

void Room::Bind(engine::FieldBinder& b) {
    b.Field("visualGraphic", visualGraphic);
    b.Field("refillableObjects", refillableObjects);
    b.Field("useableObjects", useableObjects);
    b.Field("lookLeft", lookLeft);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("logDirty", logDirty);
    b.Field("center", center);
    b.Field("hideWalls", hideWalls);
    BindResource(b, "roomData", roomData, RoomData::FromResource);
    b.Field("area", area);
    b.Field("sleepVFX", sleepVFX);
}

void Room::OnCreate() {
    // An authored list is kept as it is. Its order matters: LoadVisual pairs object i with
    // animated part i.
    if (refillableObjects.empty())
        for (auto* object : GetComponentsInChildren<RefillByDuration>(true)) refillableObjects.emplace_back(object);
    if (useableObjects.empty())
        for (auto* spot : GetComponentsInChildren<Useable>(true)) useableObjects.emplace_back(spot);
    Tesk::EventDispatcherExtension::AddListener(this, &Room::CheckCanUse);
}

void Room::OnStart() {
    TakeDownWalls(hideWalls);
    usedCustomer = nullptr;
}

RefillByDuration* Room::RefillTarget() const {
    for (auto& object : refillableObjects)
        if (object && object->NeedRefill()) return object.Get();
    return nullptr;
}

Useable* Room::UseTarget() const {
    for (auto& spot : useableObjects)
        if (spot && spot->CanUse()) return spot.Get();
    return nullptr;
}

// The usable spots are not consulted: a room without messable objects counts as clean and depends
// on isUsing alone.
bool Room::CanUse() const { return !RefillTarget() && !isUsing; }

engine::Vector3 Room::UsePos() const {
    if (auto* spot = UseTarget()) return spot->UsePos();
    return transform().position();
}

engine::Vector3 Room::CenterPos() const { return center ? center->position() : transform().position(); }

// Leaves isUsing alone, so SetUsing(false) must come from the caller or the cleaned room stays
// unavailable. The objects are marked before the event, so a listener asking for RefillTarget can
// already find work.
void Room::SetDirty() {
    for (auto& object : refillableObjects)
        if (object) object->SetNeedRefill();
    Tesk::EventDispatcherExtension::Dispatch(
        this, EventDefine::NeedCleanEvent{engine::Ref<Room>(this), area ? area->Info.id : std::string()});
    if (logDirty) logDirty->SetActive(true);
    usedCustomer = nullptr;
}

void Room::SetClean() {
    for (auto& object : refillableObjects)
        if (object) object->SetClean();
    // Only occupancy is tested, since the loop has just cleaned the objects; an occupied room is
    // cleaned without being announced.
    if (!isUsing) Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::CanUseEvent{engine::Ref<Room>(this)});
    HideLogDirty();
}

void Room::CheckCanUse(const EventDefine::CleanEvent& e) {
    // The event names the room it concerns, and other rooms' cleaning is ignored.
    if (e.inRoom == this) CheckCanUseRoom();
}

// With four untidy objects the first three cleanings stop here and the fourth announces the room.
// No earlier announcement is remembered, so another call on a room that can be used dispatches
// again.
void Room::CheckCanUseRoom() {
    if (!CanUse()) return;
    HideLogDirty();
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::CanUseEvent{engine::Ref<Room>(this)});
}

void Room::UnlockLevel(uint32_t lv, uint32_t visualOption, bool save) {
    if (auto* data = GameData::Instance()) data->UnlockLevels(Info.id, lv);
    // Must be set before LoadVisual, which picks the look from Info.lv.
    Info.lv = lv;
    Info.visualChosen = visualOption;
    LoadVisual(visualOption);
    if (save) SaveInventory();
}

void Room::Upgrade(uint32_t optionVisual) {
    SetClean();
    // Raised before the unlock, the save and the look, which all use the new level: from 2, level
    // 3 is unlocked, stored and shown.
    ++Info.lv;
    if (auto* data = GameData::Instance())
        if (auto* info = data->GetObject(Info.id, Info.lv)) info->Unlock();
    Info.visualChosen = optionVisual;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Room, Info.lv, optionVisual}, true);
    LoadVisual(optionVisual);
}

void Room::SaveInventory() { Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Room, Info.lv, 1}, true); }

void Room::LoadVisual(uint32_t option) {
    // A room built without a look node has no look to change.
    if (!visualGraphic) return;
    const std::string look = LookOfLevel(Info.id, Info.lv, option, "Object id={} does not exist in GameData");
    if (!SwapLook(visualGraphic, look, "Room " + Info.id)) return;

    // A look's animated parts are the last children of its first child, in the objects' order.
    if (engine::Transform* parts = visualGraphic->GetChild(0)) {
        // With 7 children the parts start at 3, so objects 0 to 3 get children 3 to 6.
        const int first = parts->childCount() - AnimatedPartCount;
        for (size_t i = 0; i < refillableObjects.size(); ++i) {
            // An empty entry still uses up its index, so the later objects keep their own parts.
            if (!refillableObjects[i]) continue;
            engine::Transform* part = parts->GetChild(first + static_cast<int>(i));
            // Without a part the animator is cleared, so the object does not go on driving one
            // from the replaced look.
            refillableObjects[i]->animator = part ? part->gameObject().GetComponent<engine::Animator>() : nullptr;
        }
    }
    // Comes after the animators are assigned, so InitVisual starts with those of the new look.
    for (auto& object : refillableObjects)
        if (object) object->InitVisual();
}

void Room::TurnOnSleepVFX() {
    if (sleepVFX) sleepVFX->SetActive(true);
    Invoke("TurnOffSleepVFX", SleepVFXTime, [this] { TurnOffSleepVFX(); });
}

void Room::TurnOffSleepVFX() {
    if (sleepVFX) sleepVFX->SetActive(false);
}

void Room::HideLogDirty() {
    if (logDirty) logDirty->SetActive(false);
}

}  // namespace Halvane::Brumalo
