#pragma once
// The restaurant: its waiting area, its tables taken in turn, and the dishes ordered at them.
//
//   waiting area  a guest sent to eat takes the spot after the last guest waiting; spot i belongs
//                 to guest i of the line, so nobody moves up: a spot that is freed moves to the end
//   seating       one guest a frame goes to the first free table, which then moves to the end of
//                 the list, so tables are used in turn
//   orders        one FoodOrder per dish, vegetables first, listed until a waiter takes it as a
//                 mission (up to what the waiter can carry); a dish served strikes one unit off:
//                 the server's own mission, else the first listed unit, else another waiter's
//   waiters       those below it; the hired ones are restored from the inventory when it first
//                 runs, and each is driven by its own work routine (Waiter::StartWork) from when
//                 play begins or it is hired
//
// The waiting area holds at least MinWaitingPosAmount guests; opened areas may raise it, never lower.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/facilities/FoodOrder.h"

namespace Halvane::Brumalo {

class Customer;
class ShokuTable;
class UpgradeCtrl;
class Waiter;

class Restaurant : public engine::Component {
public:
    static constexpr int32_t MinWaitingPosAmount = 6;

    // Meals since the start: ordered at a table, and served in full.
    struct MealCounts {
        uint64_t ordered = 0;
        uint64_t served = 0;
    };

    Tesk::ObjectData Info;                                     // lv 1 once unlocked
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // hidden whenever it is switched on
    std::vector<engine::Ref<engine::Transform>> waitingPoss;   // spot i belongs to guest i of the line
    engine::Ref<engine::Transform> lookAtTarget;               // what waiting guests face
    engine::Ref<UpgradeCtrl> upgradeCtrl;                      // switched on with it, once the hired waiters are back
    uint32_t mealFee = 0;                                      // authored; a meal always pays Customer::MealFee
    std::vector<engine::Ref<ShokuTable>> tables;               // the tables below it when none are set
    std::vector<engine::Ref<Waiter>> waiters;                  // the hired ones
    std::vector<engine::Ref<Customer>> waitingCustomers;       // first come first
    std::vector<FoodOrder> orders;                             // dishes no waiter has taken yet
    int32_t availableWaitingPosAmount = MinWaitingPosAmount;

    int32_t WaitingPosAmount() const { return availableWaitingPosAmount; }
    void SetWaitingPosAmount(int32_t amount);   // only ever raises

    // Already waiting: true; waiting area full: false; otherwise whether the restaurant is on.
    bool ProcessCustomerHaveMealRequest(Customer* customer) const;
    engine::Vector3 GetWaitingSlot(Customer* customer);   // queues the guest; its spot's position
    void DeleteCustomerFromWaitingQueue(Customer* customer);   // its spot goes to the end; nobody moves

    void AddOrders(const EventDefine::HaveOrder& e);
    void DeleteOrderFromList(const EventDefine::ServedOrder& e);
    // Waits, a frame at a time, for dishes to be listed, and gives the waiter the first of them up
    // to what it can carry; ends once the waiter has at least one mission. Run inside the waiter's
    // own routine, which it dies with.
    engine::Routine AssignToWaiter(Waiter* waiter);

    const MealCounts& Meals() const { return meals; }

    void HireWaiter();   // every switched-on waiter below is hired and set to work
    void Unlock();       // catalogue level 1 unlocked, Info.lv = 1

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void OnStartGame();
    void EnableUpgrades();
    engine::Routine SeatGuests();
    ShokuTable* NextFreeTable();
    void FreeSpotsOfGuestsGone();
    bool IsWaiting(const Customer* customer) const;

    MealCounts meals;
};

}  // namespace Halvane::Brumalo
