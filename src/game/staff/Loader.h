#pragma once
// A hired loader: takes supply requests (missions) from the storage, collects towels and paper at
// the storage's stands, carries them to the baths' towel stacks and the toilets' paper holders and
// fills them. It picks up and fills only while standing still on its goal (its volume is on only
// there). Its level (1 to 3) sets how much it carries and how fast it walks.
//
//   StartMission   one entry of collectPoss per item to fetch (a towel per missing towel, a roll
//                  per holder), leaving out what other loaders already bring to the same point;
//                  Collect walks to the stand of the next item not yet carried, counting only
//                  carried items of that item's kind
//   Deliver        walks to the first mission's point; a point that needs nothing more completes
//                  the mission; without an item of the mission's kind it collects again (room left)
//                  or throws everything into the recycle bin (full: ThrowAll); with nothing carried
//                  and missions left it gives them back to the storage
//   done           back to its rest point; asks for new missions AskAgainTime later
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/BoxCollider.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/catalogue/StaffData.h"
#include "game/world/Bot.h"
#include "game/world/BoxInteraction.h"

namespace Halvane::Brumalo {

class Recycle;
class RefillByAmount;
class RefillCollector;
class Refiller;
class Storage;

// Its box volume (BoxInteraction) is on only while it stands on its goal: the frame switches it.
class Loader : public Bot, public BoxInteraction {
public:
    static constexpr uint32_t TopLevel = 3;
    static constexpr float AskAgainTime = 3;   // seconds at rest before asking for new missions
    static constexpr float VFXTime = 1.5f;     // the upgrade effect shows this long
    static constexpr const char* WalkingState = "Walking";
    static constexpr const char* GoGrabState = "GoGrab";   // walking with a load
    static constexpr const char* GrabState = "Grab";       // standing with a load

    std::vector<EventDefine::NeedRefillEvent> missions;   // taken from the storage, in order
    std::vector<int32_t> missionItems;                    // items it still owes each mission's point
    engine::Ref<engine::Transform> visualGraphic;         // root of the current look
    engine::Ref<Refiller> myRefiller;                     // fills the points it stands at
    engine::Ref<RefillCollector> myRefillCollector;       // the carried stack; its maxTarget is the capacity
    engine::Ref<engine::Transform> lookAtTransform;       // faced while resting
    StaffData loaderDataSO;                               // per level: maxBringAmount, moveSpeed
    engine::Ref<engine::Transform> WcPaperStore;          // where paper is collected
    engine::Ref<engine::Transform> towelStore;            // where towels are collected
    engine::Ref<engine::Transform> relaxPos;              // rest point
    Tesk::ObjectData Info;                                // lv 0 until hired
    engine::Ref<engine::SceneObject> upgradeVFX;          // shown on start and upgrade
    engine::Ref<Recycle> recycle;                         // where ThrowAll empties the stack
    std::vector<engine::Vector3> collectPoss;             // one entry per item to collect, in mission order
    int32_t index = -1;                                   // entry being collected; -1 when not collecting

    int32_t MaxTarget() const;                            // carrying capacity
    int32_t Carried() const;                              // items on its stack
    bool IsUnlocked() const { return Info.lv != 0; }
    bool IsBusy() const;                                  // has missions or is still fetching for them
    int32_t ItemsFor(const RefillByAmount* point) const;  // it means to bring there

    void TakeMission(const EventDefine::NeedRefillEvent& mission, int32_t items);

    void StartMission();
    void CompleteMission();
    void ThrowAll();
    void OnMissionCompleted();                            // asks the storage for more
    void Upgrade(uint32_t optionVisual);                  // one level up with the chosen look, saved
    void UnlockLevel(uint32_t lv, uint32_t visualOption); // restore: switched on, levels 1..lv, no save
    void LoadVisual(uint32_t option);                     // look `option` (from 1) of its level
    void ShowVFX(bool shown);

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Routine Collect();
    engine::Routine Deliver();
    engine::Routine Throw();
    void GoTo(engine::Vector3 target);          // onto the walkable floor nearest the target
    int32_t NextToCollect() const;              // the first entry not yet carried; -1 when all are
    int32_t Carried(RefillObjectType type) const;
    int32_t Taken(RefillObjectType type) const;   // carried or flying onto the stack
    int32_t Taken() const;
    bool CanCollect(RefillObjectType type) const;   // a stand of that kind is known
    void GiveBack();                            // every mission back to the storage; off to rest
    void Rest();                                // off to the rest point; asks again AskAgainTime later
    void PlanMissions();                        // items still owed; missions filled or covered by others dropped
    void DropMission(size_t i);
    void ApplyLevel();                          // capacity and speed of Info.lv
    bool AtRest() const;

    std::vector<RefillObjectType> collectTypes;   // the kind of each collectPoss entry
    engine::RoutineHandle job;                    // the collecting, delivering or throwing routine
    engine::Vector3 goal;                         // the last target asked for, before snapping
    bool hasGoal = false;
};

}  // namespace Halvane::Brumalo
