/*
 * Runs a bath from the waiting line to the cash pile. Guests join waitingCustomers, and the
 * routine started in OnEnable matches the first of them with a towel and a free place; the fee is
 * separate and is triggered by entering the volume. The towel count lives on the stack, with
 * copies in the catalogue and the inventory that SetAmount writes together. On a restore,
 * Unlock(false) has to come before GetAmount, because it empties the stack.
 */
#include "game/facilities/Onsen.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/guests/CustomerVIP.h"
#include "game/cash/CashDrop.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/OnsenSlot.h"
#include "game/facilities/ReceptionLine.h"
#include "game/supplies/RefillByAmount.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/map/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Onsen);

void Onsen::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("cashTemplate", cashTemplate);
    b.Field("useFee", useFee);
    b.Field("sort", sort);
    b.Field("onsenSlots", onsenSlots);
    b.Field("tool", tool);
    b.Field("center", center);
    b.Field("hideWalls", hideWalls);
    b.Field("waitingForSlotPoss", waitingForSlotPoss);
    b.Field("changeClothesPos", changeClothesPos);
    b.Field("arrow", arrow);
}

void Onsen::OnCreate() { BindObject(); }

// Fills only what is still unset, so it can be called again without replacing places or a stack
// chosen in the scene.
void Onsen::BindObject() {
    if (onsenSlots.empty())
        for (auto* slot : GetComponentsInChildren<OnsenSlot>(true)) onsenSlots.emplace_back(slot);
    if (!tool) tool = GetComponentInChildren<RefillByAmount>(true);
}

void Onsen::OnEnable() {
    TakeDownWalls(hideWalls);
    StartRoutine(ManageOnsen());
}

// --- The line ------------------------------------------------------------------------------

bool Onsen::HasRoomInLine(Customer* customer) const {
    // A guest already in line passes even when the line is full, so asking twice does not turn it
    // away.
    return ReceptionLine::Contains(waitingCustomers, static_cast<const Customer*>(customer)) ||
           waitingCustomers.size() < waitingForSlotPoss.size();
}

bool Onsen::ProgressCustomerUseOnsenRequest(Customer* customer) const {
    return dynamic_cast<CustomerVIP*>(customer) || HasRoomInLine(customer);
}

engine::Vector3 Onsen::GetWaitingSlot(Customer* customer) {
    return ReceptionLine::Join(waitingCustomers, waitingForSlotPoss, customer, transform().position());
}

// The others move up at once, because a guest's index in the line decides its waiting place.
void Onsen::DeleteCustomerFromWaitingQueue(Customer* customer) {
    ReceptionLine::Remove(waitingCustomers, static_cast<const Customer*>(customer));
    ArrangeWaitingCustomerQueue();
}

void Onsen::ArrangeWaitingCustomerQueue() { ReceptionLine::MoveUp(waitingCustomers, waitingForSlotPoss); }

OnsenSlot* Onsen::FirstFreeSlot() const {
    // List order decides, so ordinary guests are also given the VIP's first place whenever it is
    // free.
    for (auto& slot : onsenSlots)
        if (slot && slot->CanUse()) return slot.Get();
    return nullptr;
}

OnsenSlot* Onsen::GetVIPSlot(Customer* customer) {
    if (onsenSlots.empty() || !onsenSlots[0]) return nullptr;
    OnsenSlot* first = onsenSlots[0].Get();
    // The old bather has to be cleared before the VIP is set: FreeSlotForVIP ends by emptying the
    // place and would wipe out the new holder.
    if (first->Using()) first->FreeSlotForVIP();
    first->SetUsingCustomer(customer);
    return first;
}

// While a towel is left, the first guest takes one and goes to the first free place.
engine::Routine Onsen::ManageOnsen() {
    // The first function finds a place, the second carries out the admission. Without a stack, or
    // with one that cannot be used, no place is offered and the line waits even if places are
    // free.
    return ReceptionLine::AdmitInTurn(
        waitingCustomers, waitingForSlotPoss,
        [this]() -> OnsenSlot* { return tool && tool->CanUse() ? FirstFreeSlot() : nullptr; },
        [this](Customer& guest, OnsenSlot& slot) {
            // Towel and place are both taken before the guest sets off, so the next search already
            // sees them gone.
            tool->OnTakeTowel();
            slot.SetUsingCustomer(&guest);
            guest.MoveToOnsen(&slot, center.Get(), changeClothesPos.Get());
        });
}

// --- Money ---------------------------------------------------------------------------------

void Onsen::PayToUseOnsen() {
    const engine::Vector3 at = ReceptionLine::PlaceAt(waitingForSlotPoss, 0, transform().position());
    PayOntoPile(cashTemplate, sort.Get(), at, useFee, "Onsen", IncomeSource::Bath);
}

void Onsen::OnTriggerEnter(engine::Collider& other) {
    // The paid flag is a member of the guest, not of the bath, so walking out and in again does
    // not charge twice.
    if (ReceptionLine::FirstEntry(other, &Customer::payedForOnsen)) PayToUseOnsen();
}

// --- Owning and saving ---------------------------------------------------------------------

void Onsen::Unlock(bool save) {
    gameObject().SetActive(true);
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Info.lv = 1;
    // A bought bath starts with no towels, so that the first guest waits for them; a restored one
    // gets its saved count right after (GetAmount), without announcing the empty stack first.
    if (tool) tool->SetRemainAmount(0);
    // A restore stops here, so neither the zero count nor the item is written over the save.
    if (!save) return;
    if (tool) {
        tool->InitStackTowel();
        tool->UpdateVisual();
    }
    SetAmount();
    SaveInventory();
}

void Onsen::SaveInventory() { Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Onsen, 1, 1}, true); }

// Reads the catalogue's copy, not the inventory, so the saved counts must have reached the
// catalogue before this runs.
void Onsen::GetAmount() {
    if (!tool) return;
    tool->SetRemainAmount(GameData::Instance()->GetObjectInOnsen(Info.id).remainAmountInOnsen);
    tool->InitStackTowel();
    tool->UpdateVisual();
}

void Onsen::SetAmount() {
    BindObject();   // a stack added after the bath came up
    if (!tool) return;
    const int32_t towels = tool->RemainAmount();
    // Both copies are written: the catalogue's is the one GetAmount reads back, the inventory's
    // goes into the save. Without a stack the method has already returned and the earlier counts
    // stand.
    GameData::Instance()->SetRemainAmountInOnsen(Info.id, towels);   // logs a bath the catalogue lacks
    Tesk::UserData::Inventory().SaveRemainAmountInOnsen(Info.id, towels, true);
}

}  // namespace Halvane::Brumalo
