/*
 * Runs the restaurant's waiting line and brings its owned waiters back at start. A guest is first
 * checked with ProcessCustomerHaveMealRequest and then queued by GetWaitingSlot, which does not
 * test the capacity itself. Both work on waitingCustomers, where a guest's index also picks its
 * waiting spot.
 */
#include "game/world/Restaurant.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/staff/Waiter.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/OwnedChildren.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Restaurant);

// Keeps the larger value, so a late or repeated call cannot shrink the line: with 6 places, asking
// for 4 leaves 6 and asking for 8 gives 8.
void Restaurant::SetWaitingPosAmount(int32_t amount) { availableWaitingPosAmount = std::max(availableWaitingPosAmount, amount); }

bool Restaurant::IsWaiting(const Customer* customer) const {
    return std::any_of(waitingCustomers.begin(), waitingCustomers.end(),
                       [customer](const engine::Ref<Customer>& c) { return c.Get() == customer; });
}

bool Restaurant::ProcessCustomerHaveMealRequest(Customer* customer) const {
    // Tested before capacity and active state, so a guest already in line is not turned away by a
    // line that it helped to fill.
    if (IsWaiting(customer)) return true;
    // The size is cast to a signed type so that the comparison with the signed capacity stays
    // signed. With a capacity of 6, a guest is let in while 5 wait and refused while 6 do.
    if (static_cast<int64_t>(waitingCustomers.size()) >= availableWaitingPosAmount) return false;
    return gameObject().activeInHierarchy();
}

engine::Vector3 Restaurant::GetWaitingSlot(Customer* customer) {
    // Expects a guest that is not in line yet, as nothing here looks for it. The index is read
    // after the append, so the first guest gets spot 0.
    waitingCustomers.emplace_back(customer);
    size_t index = waitingCustomers.size() - 1;
    if (index < waitingPoss.size() && waitingPoss[index]) return waitingPoss[index]->position();
    return transform().position();   // fewer spots authored than the capacity: wait at the restaurant
}

void Restaurant::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
}

void Restaurant::OnEnable() { TakeDownWalls(hideWalls); }

void Restaurant::OnStart() {
    ForEachOwnedChild<Waiter>(*this, ObjectType::Waiter, [](Waiter& waiter, const Tesk::ObjectData& owned) {
        waiter.gameObject().SetActive(true);
        if (auto* level = GameData::Instance()->GetObject(owned.id, 1)) level->Unlock();
        // The level comes from the save, so a waiter saved at level 3 returns at level 3.
        waiter.Info.lv = owned.lv;
    });
    if (upgradeCtrl) upgradeCtrl->SetEnabled(true);
}

void Restaurant::HireWaiter() {
    for (auto* waiter : GetComponentsInChildren<Waiter>()) waiter->Hired();
}

void Restaurant::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("waitingPoss", waitingPoss);
    b.Field("lookAtTarget", lookAtTarget);
    b.Field("availableWaitingPosAmount", availableWaitingPosAmount);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("hideWalls", hideWalls);
}

}  // namespace Halvane::Brumalo
