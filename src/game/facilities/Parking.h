#pragma once
// The car park: a second money source beside the guests. Cars queue on a straight lane in front
// of the gate; letting one in opens the gate, drives the car to a parking spot (where it is gone)
// and pays parkingFee onto the car park's pile. A car goes in only while a parking slot is free:
// slots come back one per receptionist check-in (OnHavingSlotInParking), up to
// parkingWaitingSlotMax.
//
// By hand, the player stands in the gate zone while the ring fills for callTime per car. Once the
// guard (SecurityStaff) is hired the zone is off for good: each free slot hands the first car to
// the guard's lane and the guard lets it in.
//
// The lane is kept full: whenever fewer than parkingWaitingSlotMax cars wait (on the lane or the
// guard's), the car park asks for one more (OnHavingEmptyCarWaitingSlot). A request nobody
// answered is asked again next frame, so the car manager may start listening before or after the
// car park, whatever order the scene starts them in (tests/game/facilities/ParkingTest.cpp).
//
// Scene set-up: the player's zone is the box volume on the car park's own object; waiting places
// and the car manager's entrance share one x, as cars drive up the lane by depth alone.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class Car;
class SecurityStaff;
class SortMoneyInContainer;
class UpgradeCtrl;

class Parking : public engine::Component {
public:
    static constexpr const char* EnterState = "Enter";   // the gate opens

    Tesk::ObjectData Info;                                      // lv 1 once owned
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;    // hidden when the car park first runs
    engine::Ref<UpgradeCtrl> upgradeCtrl;                       // switched on when the car park first runs
    std::vector<engine::Ref<engine::Transform>> waitingPoss;    // the lane's places, the gate's first
    engine::Ref<engine::Transform> putMoneyPos;                 // parent of new fee cash
    bool isAuto = false;                                        // the guard works the gate; the zone is off
    engine::Ref<engine::ui::Image> countDown;                   // the zone's ring, 0..1
    std::string cashTemplate;
    engine::Ref<engine::Animator> animator;                     // the gate
    engine::Ref<SecurityStaff> security;                        // the guard, found below the car park when unset
    int32_t parkingWaitingSlotMax = 4;                          // cars kept waiting; the most free slots
    engine::Ref<SortMoneyInContainer> sort;                     // the car park's cash pile
    engine::Ref<engine::BoxCollider> interactBoxCollider;       // the player's zone
    engine::Ref<engine::SceneObject> callArea;                  // the zone's floor marking, hidden once the guard works
    float callTime = 1.5f;                                      // seconds the player stands per car
    uint64_t parkingFee = 20;                                   // cash per car let in
    std::vector<engine::Ref<Car>> cars;                         // waiting for the car park, first first
    int32_t availableSlotAmount = 0;                            // free parking slots; the scene sets the first value
    float takeTime = 0;                                         // seconds into the current let-in; kept on leaving
    bool isInteracting = false;
    std::vector<engine::Ref<engine::Transform>> parkingSpots;   // where let-in cars end, in turn; the car's own when none

    bool IsInteractEnable() const { return interactBoxCollider && interactBoxCollider->enabled(); }
    void IncreaseSlot();
    void AddCarIntoWaitingList(const EventDefine::OnHavingCarComing& e);
    void ReArrangeQueue();                // car i drives to place i
    void StartCall();
    void OnCalling();                     // one physics step in the zone
    void EndCall();
    void OpenGate();
    void PayParkingFee();
    void AutoCall();                      // the guard takes over for good
    void HireSecurity();
    void Unlock();                        // catalogue level 1 unlocked, Info.lv = 1

    // Asks for a car for every waiting place without one; stops at the first request nobody answers.
    void CallMissingCars();
    size_t WaitingCars() const;           // live cars on the lane and the guard's
    // A car let in, by the player or the guard: the gate opens, the car drives to the next spot
    // and its fee goes onto the pile.
    void DriveIn(Car* car);
    uint64_t CarsLetIn() const { return carsLetIn; }

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine HandOverCars();
    void SetCountdown(float fill);

    engine::RoutineHandle handOver;
    size_t nextSpot = 0;
    uint64_t carsLetIn = 0;
};

}  // namespace Halvane::Brumalo
