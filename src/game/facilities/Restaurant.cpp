/*
 * Guests, tables and dishes meet here in three flows. A guest is queued on request and a routine
 * started at switch-on seats it; an order event is split into single dishes that waiters draw on;
 * a served event strikes one dish off. waitingCustomers and waitingPoss are parallel lists, so
 * taking a guest out of the line must also rotate the spots. A dish sits either in orders or in a
 * waiter's missions, so a served one is looked for in both.
 */
#include "game/facilities/Restaurant.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Waiter.h"
#include "game/world/ObjectDataFields.h"
#include "game/map/OwnedChildren.h"
#include "game/facilities/ShokuTable.h"
#include "game/map/WallsDown.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Restaurant);

using Tesk::EventDispatcherExtension;

void Restaurant::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("hideWalls", hideWalls);
    b.Field("waitingPoss", waitingPoss);
    b.Field("lookAtTarget", lookAtTarget);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("mealFee", mealFee);
    b.Field("tables", tables);
    b.Field("availableWaitingPosAmount", availableWaitingPosAmount);
}

// --- Start -----------------------------------------------------------------------------------

void Restaurant::OnCreate() {
    if (tables.empty())
        for (auto* table : GetComponentsInChildren<ShokuTable>(true)) tables.emplace_back(table);
    EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &Restaurant::OnStartGame);
    EventDispatcherExtension::AddListener(this, &Restaurant::AddOrders, true);
    EventDispatcherExtension::AddListener(this, &Restaurant::DeleteOrderFromList, true);
}

void Restaurant::OnEnable() {
    TakeDownWalls(hideWalls);
    // On its first run the controller waits until the hired waiters are back (OnStart).
    if (HasStarted()) EnableUpgrades();
    // Lifts a smaller authored capacity to 6; a capacity already raised to 8 stays 8 when the
    // restaurant is switched on again.
    SetWaitingPosAmount(MinWaitingPosAmount);
    StartRoutine(SeatGuests());
}

void Restaurant::OnStart() {
    // Waiters hired in an earlier session come back; only those that are on work here.
    ForEachOwnedChild<Waiter>(*this, ObjectType::Waiter, [](Waiter& waiter, const Tesk::ObjectData& owned) {
        waiter.gameObject().SetActive(true);
        GameData::Instance()->UnlockLevels(owned.id, 1);
        waiter.Info.lv = owned.lv;
    });
    // Collected only after the owned waiters have been switched on above, because this search
    // finds the switched-on ones.
    waiters.clear();
    for (auto* waiter : GetComponentsInChildren<Waiter>()) waiters.emplace_back(waiter);
    EnableUpgrades();
}

void Restaurant::EnableUpgrades() {
    if (!upgradeCtrl) return;
    upgradeCtrl->gameObject().SetActive(true);
    upgradeCtrl->SetEnabled(true);
}

void Restaurant::OnStartGame() {
    for (auto& waiter : waiters)
        if (waiter) waiter->StartWork();
}

void Restaurant::HireWaiter() {
    for (auto* waiter : GetComponentsInChildren<Waiter>()) {
        // Keeps a waiter from being listed twice; Hired is still called on each one found,
        // including those hired before.
        if (std::find(waiters.begin(), waiters.end(), waiter) == waiters.end()) waiters.emplace_back(waiter);
        waiter->Hired();
    }
}

void Restaurant::Unlock() {
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Info.lv = 1;
}

// --- The waiting area and the tables -----------------------------------------------------------

void Restaurant::SetWaitingPosAmount(int32_t amount) { availableWaitingPosAmount = std::max(availableWaitingPosAmount, amount); }

bool Restaurant::IsWaiting(const Customer* customer) const {
    return std::find(waitingCustomers.begin(), waitingCustomers.end(), customer) != waitingCustomers.end();
}

// Only answers and reserves nothing; GetWaitingSlot does the queueing. A guest already in line
// gets true even when the area is full. With a capacity of 6, a new guest passes at size 5 and is
// refused at size 6.
bool Restaurant::ProcessCustomerHaveMealRequest(Customer* customer) const {
    if (IsWaiting(customer)) return true;
    if (static_cast<int64_t>(waitingCustomers.size()) >= availableWaitingPosAmount) return false;
    return gameObject().activeInHierarchy();
}

engine::Vector3 Restaurant::GetWaitingSlot(Customer* customer) {
    // Guests that are gone leave the line first, so the new index counts only those still there.
    // Capacity and an earlier place in line are not checked here.
    FreeSpotsOfGuestsGone();
    waitingCustomers.emplace_back(customer);
    const size_t index = waitingCustomers.size() - 1;
    if (index < waitingPoss.size() && waitingPoss[index]) return waitingPoss[index]->position();
    return transform().position();   // fewer spots authored than the capacity: wait at the restaurant
}

void Restaurant::DeleteCustomerFromWaitingQueue(Customer* customer) {
    auto it = std::find(waitingCustomers.begin(), waitingCustomers.end(), customer);
    if (it == waitingCustomers.end()) return;
    const auto index = it - waitingCustomers.begin();
    // With spots A B C D and guest 1 leaving, the spots become A C D B: guest 2 is now guest 1 and
    // still owns C. A guest beyond the authored spots has none to rotate.
    if (index < static_cast<std::ptrdiff_t>(waitingPoss.size()))
        std::rotate(waitingPoss.begin() + index, waitingPoss.begin() + index + 1, waitingPoss.end());
    waitingCustomers.erase(it);
}

void Restaurant::FreeSpotsOfGuestsGone() {
    // Runs backwards so that an erase shifts only entries already checked.
    for (size_t i = waitingCustomers.size(); i-- > 0;)
        if (!waitingCustomers[i]) {
            if (i < waitingPoss.size()) std::rotate(waitingPoss.begin() + i, waitingPoss.begin() + i + 1, waitingPoss.end());
            waitingCustomers.erase(waitingCustomers.begin() + i);
        }
}

ShokuTable* Restaurant::NextFreeTable() {
    for (auto& table : tables)
        if (table && !table->Using()) return table.Get();
    return nullptr;
}

engine::Routine Restaurant::SeatGuests() {
    for (;;) {
        co_await engine::WaitUntil([this] { return !waitingCustomers.empty(); });
        ShokuTable* table = NextFreeTable();
        // Tables are tried again each frame; an emptied line also ends the wait, since guests can
        // leave meanwhile.
        for (; !table && !waitingCustomers.empty(); table = NextFreeTable()) co_await engine::NextFrame();
        FreeSpotsOfGuestsGone();
        // Past this test front() is a live guest, because the purge has just dropped the empty
        // references.
        if (!table || waitingCustomers.empty()) continue;

        // The table goes to the end of the list, so that the next guest sits at another one.
        table->SetUsing(true);
        // If T1 is busy in T1 T2 T3, T2 is taken and the list becomes T1 T3 T2.
        auto given = std::find(tables.begin(), tables.end(), table);
        std::rotate(given, given + 1, tables.end());

        Customer* guest = waitingCustomers.front().Get();
        waitingCustomers.erase(waitingCustomers.begin());
        guest->MoveToShokuJiSlot(table);
        guest->isWaiting = false;
        // Spots and guests shift together: everyone else keeps the spot it stands on.
        if (!waitingPoss.empty()) std::rotate(waitingPoss.begin(), waitingPoss.begin() + 1, waitingPoss.end());
        co_await engine::NextFrame();
    }
}

// --- Orders ----------------------------------------------------------------------------------

void Restaurant::AddOrders(const EventDefine::HaveOrder& e) {
    // One event is one meal however many dishes it holds: 2 vegetables and 1 meat add one to
    // ordered and three entries to orders.
    if (!e.table || e.vegetable + e.meat <= 0) return;
    ++meals.ordered;
    for (int32_t i = 0; i < e.vegetable; ++i) orders.push_back({RefillObjectType::Vegetable, e.table});
    for (int32_t i = 0; i < e.meat; ++i) orders.push_back({RefillObjectType::Meat, e.table});
}

void Restaurant::DeleteOrderFromList(const EventDefine::ServedOrder& e) {
    if (!e.table) return;
    // ShokuTable::Fill lowers its count before sending this event, so the table's answer already
    // allows for this dish.
    if (!e.table->NeedRefill()) ++meals.served;
    Waiter* server = e.waiter.Get();
    if (server && server->CheckMissionList(e)) return;
    // The player's dish (or one its waiter brought for no mission of its own): the first listed
    // unit for it, else the one a waiter was given.
    auto listed = std::find_if(orders.begin(), orders.end(),
                               [&e](const FoodOrder& order) { return order.Is(e.table.Get(), e.foodType); });
    if (listed != orders.end()) {
        orders.erase(listed);
        return;
    }
    for (auto& waiter : waiters)
        if (waiter && waiter != server && waiter->CheckMissionList(e)) return;
}

// Dishes move from the list to the waiter, so no two waiters get the same entry. With MaxTarget 2
// and three dishes listed, two are taken and the third stays for the next waiter. A waiter that
// already has a mission is given nothing more and the routine ends at once.
engine::Routine Restaurant::AssignToWaiter(Waiter* waiter) {
    while (waiter->missions.empty()) {
        co_await engine::WaitUntil([this] { return !orders.empty(); });
        while (static_cast<int32_t>(waiter->missions.size()) < waiter->MaxTarget() && !orders.empty()) {
            waiter->missions.push_back(orders.front());
            orders.erase(orders.begin());
        }
    }
}

}  // namespace Halvane::Brumalo
