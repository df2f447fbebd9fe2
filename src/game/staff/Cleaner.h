#pragma once
// An area's cleaner: a walking staff member that cleans the area's dirty rooms on its own once
// hired. The area hands it every room that asks to be cleaned (AddMission, once per room id, also
// before it is hired); it takes the rooms one at a time, first first, walks to each dirty object
// of the room in turn and stands at it with its box volume on, where its refiller cleans the
// object in doTaskTime seconds. An object someone else finishes first is left at once. With no
// room left it walks back to its rest point, where it stands idle facing lookAtTransform.
//
// Levels: 0 (not hired, switched off), then 1 to 3; each level has its cleaning time and walking
// speed in the staff table and its looks in the catalogue. Upgrade saves the new level;
// UnlockLevel restores it.
//
// Scene set-up: a NavAgent, a kinematic Body and a disabled trigger box on the cleaner's object,
// with a Refiller beside it; the look's root is `visualGraphic`, whose first child carries the
// look's Animator.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/ObjectData.h"
#include "engine/BoxCollider.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/catalogue/StaffData.h"
#include "game/world/Bot.h"
#include "game/world/BoxInteraction.h"

namespace Halvane::Brumalo {

class RefillByDuration;
class Refiller;
class Room;

// Its box volume (BoxInteraction) is on only while it stands at a dirty object; the object's own
// when unset.
class Cleaner : public Bot, public BoxInteraction {
public:
    static constexpr const char* WalkingState = "Walking";
    static constexpr const char* CleanState = "Clean";
    static constexpr float UpgradeVFXTime = 2;     // seconds the upgrade effect shows
    static constexpr float RestDistance = 0.1f;    // the goal is the rest point within this, across the floor
    static constexpr float RestSqrDistance = 0.1f; // and the cleaner stands on its goal within this (squared, all axes)

    engine::Ref<engine::Transform> visualGraphic;      // root of the current look
    engine::Ref<engine::SceneObject> myTool;           // the broom, shown once it works
    std::vector<engine::Ref<Room>> missions;           // rooms to clean, first first; one per room id
    std::optional<StaffData> cleanerDataSO;            // cleaning time and speed per level; without it both stay as set
    engine::Ref<Refiller> myRefiller;                  // the object's own when unset
    engine::Ref<engine::Transform> lookAtTransform;    // faced while resting
    Tesk::ObjectData Info;                             // lv 0 until hired
    float doTaskTime = 1;                              // seconds to clean one object
    engine::Ref<engine::Transform> relaxPos;           // rest point; where it was placed when unset
    engine::Ref<engine::SceneObject> upgradeVFX;       // shown for UpgradeVFXTime on starting and on every upgrade
    engine::Ref<Room> mission;                         // the room being cleaned

    void AddMission(Room* room);                             // appended unless a room of that id is listed
    void Upgrade(uint32_t optionVisual);                     // one level up with that look, saved
    void UnlockLevel(uint32_t lv, uint32_t visualOption);    // restored: switched on at that level and look, not saved
    void LoadVisual(uint32_t optionVisual);                  // look `optionVisual` (from 1) of the current level
    bool CheckMissionComplete();                             // the room has nothing dirty left; then no mission
    bool IsUnlocked() const { return !Info.IsNull() && Info.Unlocked(); }
    RefillByDuration* Cleaning() const { return cleaning.Get(); }   // the object it walks to or stands at
    uint64_t RoomsCleaned() const { return roomsCleaned; }           // rooms it stood in to clean, this run
    void ShowVFX();
    void HideVFX();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Routine WorkThroughMissions();
    engine::Routine CleanMission();
    void GoRest();
    bool StillDirty() const;
    void TouchAgainIfServingNothing();
    engine::Vector3 RestPoint() const;
    void TakeLevel();   // the level's cleaning time and walking speed

    engine::Ref<RefillByDuration> cleaning;
    engine::Vector3 placedAt;
    uint64_t roomsCleaned = 0;
};

}  // namespace Halvane::Brumalo
