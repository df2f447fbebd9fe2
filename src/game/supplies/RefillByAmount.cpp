/*
 * Counts supplies down as guests use them and up as items arrive, and announces a shortage with
 * NeedRefillEvent. With refillContinuous it is a stack that asks as soon as one place is empty;
 * otherwise it asks only at zero. remainAmount holds the count and topStackTowel the empty places
 * at the low end, and the two must move together, so a stack needs InitStackTowel after
 * SetRemainAmount. Fill closes the delivery volume and OnCompleted opens it again if places are
 * still empty.
 */
#include "game/supplies/RefillByAmount.h"

#include <algorithm>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(RefillByAmount);

using Tesk::EventDispatcherExtension;

void RefillByAmount::OnStart() {
    ARefillable::OnStart();
    if (!parent) parent = GetComponentInParent<WC>();
    if (!parent && !onsenParent) onsenParent = GetComponentInParent<Onsen>();
}

void RefillByAmount::SetRemainAmount(int32_t amount) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    remainAmount = std::clamp(amount, 0, std::max(Capacity(), 0));
    if (!refillContinuous) CheckNeedRefillWCPaper();
}

bool RefillByAmount::NeedRefill() const {
    // Answered from the count, not from the base's needRefill flag. At a capacity of 6, a count of
    // 5 already needs a refill on a stack; a paper holder waits for 0.
    return refillContinuous ? remainAmount < Capacity() : remainAmount == 0;
}

int32_t RefillByAmount::NeedRefillAmount() const {
    if (!refillContinuous) return needAmount;
    if (fillAmountPerObject <= 0) return 0;
    int32_t missing = std::max(Capacity() - remainAmount, 0);
    // Rounds up to whole items: with 2 units per item, a capacity of 8 and 5 left, 3 are missing
    // and (3 + 1) / 2 gives 2 items.
    return (missing + fillAmountPerObject - 1) / fillAmountPerObject;
}

engine::SceneObject* RefillByAmount::FillTarget() const {
    return fillTarget ? fillTarget.Get() : &gameObject();
}

bool RefillByAmount::IsInteractVolume(const engine::Collider& volume) const { return &volume == Box(); }

void RefillByAmount::OnTakeTowel() {
    remainAmount = std::max(remainAmount - 1, 0);
    // The towel leaves the stack as the guest is let in: a guest already standing in the stack's
    // volume then never touches it again, and the stack would show (and ask for) too little.
    HideTakenTowels();
    SaveOwnerAmounts();
    ScheduleTowelCheck();
}

void RefillByAmount::HideTakenTowels() {
    // With 6 places and 4 towels left, topStackTowel goes from 0 to 2 and places 0 and 1 are
    // hidden. Once the two agree the loop does nothing, so OnTakeTowel and OnInteract can both
    // call it for one guest.
    while (topStackTowel < PlaceCount() && PlaceCount() - topStackTowel > remainAmount) {
        if (visualObjects[topStackTowel]) visualObjects[topStackTowel]->SetActive(false);
        ++topStackTowel;
    }
}

void RefillByAmount::ScheduleTowelCheck() {
    if (!IsInvoking("CheckNeedRefillTowel")) Invoke("CheckNeedRefillTowel", TowelCheckDelay, [this] { CheckNeedRefillTowel(); });
}

void RefillByAmount::InitStackTowel() {
    // topStackTowel is not a bound field, so it is derived here: 6 places and 4 towels give 2
    // empty. This does not redraw the places; UpdateVisual does.
    topStackTowel = std::max(PlaceCount() - remainAmount, 0);
    CheckNeedRefillTowel();
}

void RefillByAmount::UpdateVisual() {
    if (refillContinuous) {
        for (int32_t i = 0; i < PlaceCount(); ++i)
            if (visualObjects[i]) visualObjects[i]->SetActive(i >= topStackTowel);
        return;
    }
    if (!visualObjects.empty() && visualObjects[0]) visualObjects[0]->SetActive(remainAmount > 0);
}

void RefillByAmount::CheckNeedRefillWCPaper() {
    if (remainAmount > 0) {
        HideNeedRefill();
        return;
    }
    SetNeedRefill();
    CallNeedRefill();
    ShowNeedRefill();
    if (arrow && Tesk::UserData::Inventory().isFillToiletPaperTutorial) arrow->SetActive(true);
}

void RefillByAmount::CheckNeedRefillTowel() {
    // One empty place is enough to send a request and open the delivery volume, but the icons and
    // the tutorial arrow wait until the whole stack is bare.
    bool anyEmpty = topStackTowel > 0;
    if (anyEmpty) {
        SetNeedRefill();
        CallNeedRefill();
    }
    if (anyEmpty && topStackTowel >= PlaceCount()) {
        ShowNeedRefill();
        if (arrow && Tesk::UserData::Inventory().isFillTowelTutorial) {
            arrow->SetActive(true);
            EventDispatcherExtension::Dispatch<EventDefine::OnStartFillTowelTutorial>(this);
            if (auto* tour = TutorialCamFollow::Instance()) StartRoutine(tour->ShowOnsen());
        }
    } else {
        SetIcons(false);
        if (arrow && arrow->activeSelf()) arrow->SetActive(false);
    }
    // Set once, at its final state, so a refiller standing in it is not told it left.
    SetDeliveryVolume(anyEmpty);
}

// Sent at each check that finds a shortage, so listeners can get the same point more than once.
void RefillByAmount::CallNeedRefill() {
    EventDefine::NeedRefillEvent need;
    need.needRefill = this;
    need.pos = refillTarget ? refillTarget->transform().position() : transform().position();
    need.type = type;
    EventDispatcherExtension::Dispatch(this, need);
}

void RefillByAmount::Fill() {
    // The count rises before the paper check, which would otherwise still see an empty holder and
    // ask again. For a stack, 3 of 6 plus one unit gives 4 towels and topStackTowel 2, so
    // UpdateVisual shows place 2 again.
    remainAmount = std::min(remainAmount + fillAmountPerObject, Capacity());
    if (!refillContinuous) CheckNeedRefillWCPaper();
    topStackTowel = std::max(topStackTowel - fillAmountPerObject, 0);
    SaveOwnerAmounts();
    UpdateVisual();
    SetDeliveryVolume(false);
    if (type == RefillObjectType::ToiletPaper) {
        auto inventory = Tesk::UserData::Inventory();
        if (inventory.isFillToiletPaperTutorial) inventory.SetEndFillPaperTutorial();
        EventDispatcherExtension::Dispatch<EventDefine::EndFillPaperTut>(this);
    } else if (type == RefillObjectType::Towel) {
        auto inventory = Tesk::UserData::Inventory();
        if (inventory.isFillTowelTutorial) inventory.SetEndFillTowelTutorial();
        EventDispatcherExtension::Dispatch<EventDefine::EndFillTowelTut>(this);
    }
}

void RefillByAmount::OnCompleted() {
    HideNeedRefill();
    EnableInteract();
    // Reopens the delivery volume while places are empty: a refiller still inside delivers its
    // next item as a new entry.
    if (refillContinuous) CheckNeedRefillTowel();
}

void RefillByAmount::OnInteract(IInteractable* other) {
    if (!dynamic_cast<Customer*>(other)) return;
    if (refillContinuous) {
        // The bath took the guest's towel off already; the stack never shows fewer than it holds.
        SaveOwnerAmounts();
        HideTakenTowels();
        ScheduleTowelCheck();
        return;
    }
    remainAmount = std::max(remainAmount - 1, 0);
    SaveOwnerAmounts();
    // The count has dropped at once, so at 0 CanUse is already false for the next guest, while the
    // icons, the request and the delivery volume wait for this delayed check.
    Invoke("CheckNeedRefillWCPaper", PaperCheckDelay, [this] { CheckNeedRefillWCPaper(); });
}

void RefillByAmount::ShowNeedRefill() {
    SetIcons(true);
    SetDeliveryVolume(true);
    isShowingNeedRefill = true;
}

void RefillByAmount::HideNeedRefill() {
    SetIcons(false);
    SetDeliveryVolume(false);
    if (arrow && arrow->activeSelf()) arrow->SetActive(false);
}

void RefillByAmount::SetIcons(bool shown) {
    if (needRefillIcon) needRefillIcon->SetActive(shown);
    if (refillAreaIcon) refillAreaIcon->SetActive(shown);
    isShowingNeedRefill = shown;
}

void RefillByAmount::SetDeliveryVolume(bool on) {
    if (refillCollider) refillCollider->SetEnabled(on);
}

void RefillByAmount::SaveOwnerAmounts() {
    if (parent) parent->SetAmount();
    else if (onsenParent) onsenParent->SetAmount();
}

void RefillByAmount::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("useTimePerObject", useTimePerObject);
    b.Field("fillAmountPerObject", fillAmountPerObject);
    b.Field("needAmount", needAmount);
    b.Field("visualObjects", visualObjects);
    b.Field("remainAmount", remainAmount);
    b.Field("refillType", type);   // "type" names the component in scene files
    b.Field("fillTarget", fillTarget);
    b.Field("refillTarget", refillTarget);
    b.Field("needRefillIcon", needRefillIcon);
    b.Field("refillAreaIcon", refillAreaIcon);
    b.Field("refillCollider", refillCollider);
    b.Field("arrow", arrow);
    b.Field("refillContinuous", refillContinuous);
    b.Field("parent", parent);
    b.Field("onsenParent", onsenParent);
}

}  // namespace Halvane::Brumalo
