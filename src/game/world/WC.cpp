/*
 * Runs the toilet block's waiting line, its unlocking and its paper counts. A guest is checked
 * with ProcessCustomerUseSaunaRequest before GetWaitingSlot queues it, since the latter does not
 * test LineLimit. Unlock empties the paper counts and GetAmount loads the saved ones, so a restore
 * has to call them in that order.
 */
#include "game/world/WC.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/SceneObject.h"
#include "game/GameData.h"
#include "game/guests/Customer.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(WC);

void WC::SetAmount() { ++setAmountCalls; }

void WC::Bind(engine::FieldBinder& b) {
    b.Field("lookLeft", lookLeft);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("center", center);
    b.Field("waitingForToiletPoss", waitingForToiletPoss);
    b.Field("hideWalls", hideWalls);
}

void WC::OnEnable() { TakeDownWalls(hideWalls); }

bool WC::ProcessCustomerUseSaunaRequest(Customer* customer) const {
    bool inLine = std::any_of(waitingCustomers.begin(), waitingCustomers.end(),
                              [customer](const engine::Ref<Customer>& c) { return c.Get() == customer; });
    // A guest already in line is accepted even when the line is full; a new one needs the size to
    // be below LineLimit.
    return inLine || waitingCustomers.size() < LineLimit;
}

engine::Vector3 WC::GetWaitingSlot(Customer* customer) {
    waitingCustomers.emplace_back(customer);
    size_t index = waitingCustomers.size() - 1;
    // The guest's index in line picks its place. Past the last place, or where a place is unset,
    // the guest waits at the block's own position.
    if (index < waitingForToiletPoss.size() && waitingForToiletPoss[index]) return waitingForToiletPoss[index]->position();
    return transform().position();
}

void WC::Unlock(bool save) {
    gameObject().SetActive(true);
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
    // Every count drops to zero, so a GetAmount made before this call would be lost.
    paperAmounts.fill(0);
    if (save) Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Toilet, 1, 1}, true);
}

void WC::GetAmount() {
    auto saved = GameData::Instance()->GetObjectInToilet(Info.id);
    // Stops at the shorter of the two lists: with two saved counts, entries from index 2 on keep
    // their present value.
    for (size_t i = 0; i < paperAmounts.size() && i < saved.remainAmountInToilet.size(); ++i) paperAmounts[i] = saved.remainAmountInToilet[i];
}

}  // namespace Halvane::Brumalo
