#include "game/facilities/WC.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/cash/CashDrop.h"
#include "game/world/ObjectDataFields.h"
#include "game/facilities/ReceptionLine.h"
#include "game/supplies/RefillByAmount.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/facilities/Toilet.h"
#include "game/map/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(WC);

void WC::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("cashTemplate", cashTemplate);
    b.Field("useFee", useFee);
    b.Field("sort", sort);
    b.Field("toiletSlots", toiletSlots);
    b.Field("toilets", toilets);
    b.Field("lookLeft", lookLeft);
    b.Field("center", center);
    b.Field("hideWalls", hideWalls);
    b.Field("waitingForToiletPoss", waitingForToiletPoss);
    b.Field("arrow", arrow);
}

void WC::OnCreate() { BindObject(); }

void WC::BindObject() {
    if (toiletSlots.empty())
        for (auto* holder : GetComponentsInChildren<RefillByAmount>(true)) toiletSlots.emplace_back(holder);
    if (toilets.empty())
        for (auto* toilet : GetComponentsInChildren<Toilet>(true)) toilets.emplace_back(toilet);
}

void WC::OnEnable() {
    TakeDownWalls(hideWalls);
    if (Info.id == GuidedBlockId && Tesk::UserData::Inventory().isFillToiletPaperTutorial) PlayTutorial();
    StartRoutine(ManageToilet());
}

// --- The line ------------------------------------------------------------------------------

// A mend: taken word for word, the rule lets a guest in whenever the line holds "other than 3",
// so a line that once grew past three (a guest already walking there, another sent the same
// frame) would take every guest after. Fewer than LineLimit keeps the line at three whatever
// happened before.
bool WC::ProcessCustomerUseSaunaRequest(Customer* customer) const {
    return ReceptionLine::Contains(waitingCustomers, static_cast<const Customer*>(customer)) ||
           waitingCustomers.size() < LineLimit;
}

engine::Vector3 WC::GetWaitingSlot(Customer* customer) {
    return ReceptionLine::Join(waitingCustomers, waitingForToiletPoss, customer, transform().position());
}

void WC::DeleteCustomerFromWaitingQueue(Customer* customer) {
    ReceptionLine::Remove(waitingCustomers, static_cast<const Customer*>(customer));
    ArrangeWaitingCustomerQueue();
}

void WC::ArrangeWaitingCustomerQueue() { ReceptionLine::MoveUp(waitingCustomers, waitingForToiletPoss); }

Toilet* WC::FirstFreeToilet() const {
    for (auto& toilet : toilets)
        if (toilet && toilet->CanUse()) return toilet.Get();
    return nullptr;
}

// The first guest goes to the first toilet that has paper and is free.
engine::Routine WC::ManageToilet() {
    return ReceptionLine::AdmitInTurn(
        waitingCustomers, waitingForToiletPoss, [this] { return FirstFreeToilet(); },
        [this](Customer& guest, Toilet& toilet) {
            guest.MoveToToilet(&toilet, center.Get());
            guest.isWaiting = false;
        });
}

// --- Money ---------------------------------------------------------------------------------

void WC::PayToUseToilet() {
    const engine::Vector3 at = ReceptionLine::PlaceAt(waitingForToiletPoss, 0, transform().position());
    PayOntoPile(cashTemplate, sort.Get(), at, useFee, "WC", IncomeSource::Toilet);
}

void WC::OnTriggerEnter(engine::Collider& other) {
    if (ReceptionLine::FirstEntry(other, &Customer::payedForToilet)) PayToUseToilet();
}

// --- Owning, saving and guiding ------------------------------------------------------------

void WC::Unlock(bool save) {
    gameObject().SetActive(true);
    GameData::Instance()->UnlockLevels(Info.id, 1);
    Info.lv = 1;
    // A bought block starts with empty holders, so that the first guest waits for paper; a
    // restored one gets its saved amounts right after (GetAmount), without announcing empty
    // holders first.
    if (save) {
        InitAmount();
        SetAmount();
        SaveInventory();
    }
    // Only on purchase, or while the paper guidance is still pending: not at every start.
    if (Info.id != GuidedBlockId || !(save || Tesk::UserData::Inventory().isFillToiletPaperTutorial)) return;
    if (auto* tour = TutorialCamFollow::Instance()) StartRoutine(tour->ShowWC());
    PlayTutorial();
}

void WC::SaveInventory() { Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Toilet, 1, 1}, true); }

void WC::InitAmount() {
    for (auto& holder : toiletSlots)
        if (holder) {
            holder->SetRemainAmount(0);
            holder->UpdateVisual();
        }
}

void WC::GetAmount() {
    const ObjectInToilet saved = GameData::Instance()->GetObjectInToilet(Info.id);
    for (size_t i = 0; i < SavedHolders && i < toiletSlots.size(); ++i) {
        if (!toiletSlots[i]) continue;
        toiletSlots[i]->SetRemainAmount(saved.GetAmountByIndex(i));
        toiletSlots[i]->UpdateVisual();
    }
}

std::array<int32_t, WC::SavedHolders> WC::Amounts() const {
    std::array<int32_t, SavedHolders> amounts{};
    for (size_t i = 0; i < SavedHolders && i < toiletSlots.size(); ++i)
        if (toiletSlots[i]) amounts[i] = toiletSlots[i]->RemainAmount();
    return amounts;
}

void WC::SetAmount() {
    BindObject();   // holders added after the block came up
    const auto amounts = Amounts();
    auto* data = GameData::Instance();
    // The first write logs a block the catalogue lacks; the others would only repeat it.
    if (data->SetRemainAmountInToilet(Info.id, 0, amounts[0]))
        for (size_t i = 1; i < SavedHolders; ++i) data->SetRemainAmountInToilet(Info.id, i, amounts[i]);
    Tesk::UserData::Inventory().SaveRemainAmountInToilet(Info.id, amounts, true);
}

void WC::PlayTutorial() {
    for (auto& pointer : arrow)
        if (pointer) pointer->SetActive(true);
}

}  // namespace Halvane::Brumalo
