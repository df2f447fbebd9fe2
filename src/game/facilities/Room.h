#pragma once
// A bedroom, rented to one guest at a time. When the guest leaves, every messable object gets
// untidy and the room asks to be cleaned (NeedCleanEvent); each object is cleaned on its own by
// whoever stands at it, and once the last is clean and nobody holds the room it announces that
// it can be used (CanUseEvent), which puts it on the reception's list. Its prices grow with its
// level, base × (2·level − 1), and an upgrade replaces its look.
//
// Scene set-up: the messable objects (RefillByDuration) and the bed (Useable) sit below the
// room; `hideWalls` are the shell's door panels, opened when the owned room first runs.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/catalogue/RoomData.h"
#include "game/facilities/IRoom.h"

namespace Halvane::Brumalo {

class Area;
class Customer;
class RefillByDuration;
class Useable;

class Room : public engine::Component, public IRoom {
public:
    static constexpr float SleepVFXTime = 5;
    static constexpr int AnimatedPartCount = 4;   // the last children of a look's first child

    engine::Ref<engine::Transform> visualGraphic;                  // root of the current look
    std::vector<engine::Ref<RefillByDuration>> refillableObjects;  // all below the room when none are set
    std::vector<engine::Ref<Useable>> useableObjects;              // all below the room when none are set
    bool lookLeft = false;                                         // faces left; the player's room view turns with it
    Tesk::ObjectData Info;                                         // catalogue identity, level (from 1) and look
    engine::Ref<engine::SceneObject> logDirty;                     // shown while the room needs cleaning
    engine::Ref<engine::Transform> center;                         // where guests change and call; where tips land around
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;       // door panels, hidden when the room first runs
    RoomData roomData;                                             // the prices at level 1
    engine::Ref<Area> area;                                        // the area it belongs to
    engine::Ref<engine::SceneObject> sleepVFX;
    engine::Ref<Customer> usedCustomer;                            // the guest given the room; none once it is dirty

    bool LookAtTheLeftSide() const { return lookLeft; }
    bool Using() const override { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    uint64_t RoomCost() const { return roomData.CheckinAt(Info.lv); }
    uint64_t RoomTip() const { return roomData.TipAt(Info.lv); }
    uint64_t RoomOrder() const { return roomData.OrderFeeAt(Info.lv); }
    RefillByDuration* RefillTarget() const;      // the first object that needs cleaning
    Useable* UseTarget() const;                  // the first usable spot that is clean
    bool CanUse() const override;                // nothing to clean and nobody in it
    engine::Vector3 UsePos() const override;     // the bed's spot; the room's own position while it is dirty
    ServiceType ServiceOfType() const override { return ServiceType::BedRoom; }
    engine::Vector3 CenterPos() const;           // the centre's position, else the room's

    void SetDirty();                             // a guest left
    void SetClean();                             // all clean at once (an upgrade, the VIP)
    void CheckCanUseRoom();                      // announced when it can be used
    void UnlockLevel(uint32_t lv, uint32_t visualOption, bool save);   // levels 1..lv, that look
    void Upgrade(uint32_t optionVisual);         // one level up, with the chosen look, saved
    void SaveInventory();
    void LoadVisual(uint32_t option);            // look `option` (from 1) of the current level
    void TurnOnSleepVFX();                       // for SleepVFXTime
    void TurnOffSleepVFX();
    void HideLogDirty();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void CheckCanUse(const EventDefine::CleanEvent& e);

    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
