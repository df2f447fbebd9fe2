/*
 * Runs the bath's waiting line, its VIP slot, its unlocking and its towel count. A guest is first
 * asked about through ProgressCustomerUseOnsenRequest, which changes nothing; GetWaitingSlot then
 * enters the guest in waitingCustomers. Unlocking and loading both write towelAmount, so the later
 * call decides it.
 */
#include "game/world/Onsen.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/GameData.h"
#include "game/guests/CustomerVIP.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/OnsenSlot.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Onsen);

// Counts its calls and leaves towelAmount untouched.
void Onsen::SetAmount() { ++setAmountCalls; }

bool Onsen::ProgressCustomerUseOnsenRequest(Customer* customer) const {
    bool inLine = std::any_of(waitingCustomers.begin(), waitingCustomers.end(),
                              [customer](const engine::Ref<Customer>& c) { return c.Get() == customer; });
    // With four waiting places and four guests in line, a newcomer is refused, while a guest
    // already in line or a VIP is still accepted.
    return inLine || dynamic_cast<CustomerVIP*>(customer) || waitingCustomers.size() < waitingForSlotPoss.size();
}

engine::Vector3 Onsen::GetWaitingSlot(Customer* customer) {
    auto it = std::find_if(waitingCustomers.begin(), waitingCustomers.end(),
                           [customer](const engine::Ref<Customer>& c) { return c.Get() == customer; });
    // Guests are entered once; a newcomer behind two others becomes index 2.
    if (it == waitingCustomers.end()) waitingCustomers.emplace_back(customer);
    size_t index = waitingCustomers.size() - 1;
    // VIPs are accepted past the last place, so the index can exceed the list; the bath's own
    // position then serves, as it does for an unset place.
    if (index < waitingForSlotPoss.size() && waitingForSlotPoss[index]) return waitingForSlotPoss[index]->position();
    return transform().position();
}

OnsenSlot* Onsen::GetVIPSlot(Customer* customer) {
    // The VIP slot is the first entry; null tells the caller there is none.
    if (onsenSlots.empty() || !onsenSlots[0]) return nullptr;
    OnsenSlot* slot = onsenSlots[0].Get();
    slot->usingCustomer = engine::Ref<Customer>(customer);
    slot->SetUsing(true);
    return slot;
}

void Onsen::Unlock(bool save) {
    gameObject().SetActive(true);
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    // A newly unlocked bath starts with no towels and at level 1, whatever was held before.
    towelAmount = 0;
    Info.lv = 1;
    // Without save the unlock changes the running game but is not written to the inventory here.
    if (save) Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Onsen, 1, 1}, true);
}

// Replaces the count in memory with the amount recorded for this bath's id.
void Onsen::GetAmount() { towelAmount = GameData::Instance()->GetObjectInOnsen(Info.id).remainAmountInOnsen; }

// Walls come down whenever the bath is enabled, not only on its first unlock.
void Onsen::OnEnable() { TakeDownWalls(hideWalls); }

void Onsen::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("onsenSlots", onsenSlots);
    b.Field("center", center);
    b.Field("waitingForSlotPoss", waitingForSlotPoss);
    b.Field("changeClothesPos", changeClothesPos);
    b.Field("hideWalls", hideWalls);
}

}  // namespace Halvane::Brumalo
