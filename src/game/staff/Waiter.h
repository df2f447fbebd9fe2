#pragma once
// A hired waiter of the restaurant. One routine drives it for as long as it works, so it follows
// one plan at a time (StartWork starts that routine once):
//
//   rest   walks to its rest point and faces lookAtTransform there, until the restaurant gives it
//          dishes to bring: missions, up to what it can carry (Restaurant::AssignToWaiter)
//   fetch  StartMission plans one counter per dish it does not carry yet, the nearest counter of
//          each kind from where it stands, in mission order; it takes one dish at each
//   serve  walks to the first mission's table and stands there while its refiller serves it
//          (Refiller -> ShokuTable::Fill -> ServedOrder -> CheckMissionList strikes the mission
//          off); a mission whose table no longer wants that dish is dropped and it goes on with
//          the next; a mission whose dish it no longer carries sends it fetching again
//   throw  told that it has nothing its table wants (ThrowFood), or carrying dishes nobody asked
//          for that leave too little room, it first empties its hands at the recycle bin
//   and back to rest once no mission is left.
//
// It picks up and serves only while it stands on its goal with every dish landed on its stack (its
// volume is on only then), and at a table it serves only the dishes of its own missions there.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/BoxCollider.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/world/Bot.h"
#include "game/facilities/FoodOrder.h"
#include "game/world/BoxInteraction.h"

namespace Halvane::Brumalo {

class Recycle;
class RefillCollector;
class Restaurant;
class ShokuTable;

// Its box volume (BoxInteraction) is on only while it stands still; its own when unset.
class Waiter : public Bot, public BoxInteraction {
public:
    static constexpr float AppearTime = 1.5f;   // seconds the appear effect shows
    static constexpr const char* WalkingState = "Walking";
    static constexpr const char* GoGrabState = "GoGrab";   // walking with dishes
    static constexpr const char* GrabState = "Grab";       // standing with dishes

    engine::Ref<RefillCollector> myRefillCollector;   // the carried dishes; its maxTarget is the capacity
    float collectTime = 0;                            // authored; not read
    std::vector<FoodOrder> missions;                  // dishes given to it, in order
    std::vector<engine::Ref<engine::Transform>> vegetableStores, meatStores;   // where it takes dishes
    engine::Ref<engine::Transform> relaxPos;          // its rest point
    Tesk::ObjectData Info;                            // lv 1 once hired
    engine::Ref<engine::SceneObject> appearVFX;       // shown when it first runs
    engine::Ref<engine::Transform> lookAtTransform;   // faced while resting
    engine::Ref<Restaurant> restaurant;               // the one above it when unset
    engine::Ref<Recycle> recycle;                     // the scene's bin when unset
    std::vector<engine::Vector3> vegetables, meats;   // the counters' positions at its height
    std::vector<engine::Vector3> collectPoss;         // one counter per dish still to take, in mission order
    int32_t index = -1;                               // the entry of collectPoss walked to; -1 when not fetching

    int32_t MaxTarget() const;
    // Starts its work routine unless it runs already: one plan drives a waiter at a time.
    void StartWork();
    bool Working() const { return IsRoutineRunning(work); }
    void Hired();   // level 1, saved as owned, and set to work

    // Plans what to fetch for the missions: carried dishes count for missions of their kind first.
    void StartMission();
    // Strikes off the first mission for that dish at that table; whether there was one.
    bool CheckMissionList(const EventDefine::ServedOrder& order);
    void CompleteMission();   // no mission left: back to the rest point
    void ThrowFood();         // its table wants nothing it carries: empty its hands at the bin first
    bool Throwing() const { return throwing; }

    // At `table`, the kind of the first of its missions there that the table still wants and that
    // it carries; None when there is none.
    RefillObjectType DishFor(const ShokuTable& table) const;
    bool HasMissionAt(const ShokuTable& table) const;   // one the table still wants

    void InitStore();
    engine::Vector3 FindNearestVegetableStore();
    engine::Vector3 FindNearestMeatStore();
    void ShowVFX(bool shown);

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Routine Work();
    engine::Routine Collect();
    engine::Routine Deliver();
    engine::Routine ThrowLoad();
    engine::WaitInstruction UntilLanded();   // every dish taken is on its stack

    RefillCollector* Collector() const { return myRefillCollector.Get(); }
    int32_t Carried() const;
    int32_t Carried(RefillObjectType kind) const;
    bool Landed() const;
    bool PlanOutdated() const { return plannedFor != missionsChanged; }
    engine::Vector3 Nearest(std::vector<engine::Vector3>& counters, const std::vector<engine::Ref<engine::Transform>>& stores);
    engine::Vector3 AtOwnHeight(engine::Vector3 p) const;

    engine::RoutineHandle work;
    bool throwing = false;          // its hands must be emptied before it goes on
    uint32_t missionsChanged = 0;   // bumped when a mission is struck off
    uint32_t plannedFor = 0;        // missionsChanged when the plan was made
    int32_t takenBefore = 0;        // dishes on or flying to its stack when it walked to a counter
    bool toldNoBin = false;
    bool toldNoCounter = false;
};

}  // namespace Halvane::Brumalo
