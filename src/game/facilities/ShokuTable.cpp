/*
 * Holds one guest's order as two counters, vegetables in slot 0 and meat in slot 1, and reports
 * changes to the rest of the game as events. AddOrder fills the counters, Fill takes one dish off
 * at a time, and both pass through UpdateOrderVisual, which opens the table's volume while food is
 * wanted, or closes it and schedules the table's release.
 */
#include "game/facilities/ShokuTable.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/staff/Waiter.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(ShokuTable);

void ShokuTable::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("usePos", usePos);
    b.Field("fillTarget", fillTarget);
    b.Field("capsuleCollider", capsuleCollider);
    b.Field("moneyContainer", moneyContainer);
    b.Field("orderCanvas", orderCanvas);
    b.Field("vegetableOrder", vegetableOrder);
    b.Field("meatOrder", meatOrder);
    b.Field("vegetableAmountTxt", vegetableAmountTxt);
    b.Field("meatAmountTxt", meatAmountTxt);
}

void ShokuTable::OnCreate() {
    if (!capsuleCollider) capsuleCollider = GetComponent<engine::CapsuleCollider>();
}

// Kinds other than the two dishes give 0, so Fill refuses FoodBoth and None.
int32_t ShokuTable::Wanted(RefillObjectType kind) const {
    if (kind == RefillObjectType::Vegetable) return Vegetables();
    if (kind == RefillObjectType::Meat) return Meat();
    return 0;
}

RefillObjectType ShokuTable::NeedObjectType() const {
    if (Vegetables() > 0 && Meat() > 0) return RefillObjectType::FoodBoth;
    if (Vegetables() > 0) return RefillObjectType::Vegetable;
    if (Meat() > 0) return RefillObjectType::Meat;
    return RefillObjectType::None;
}

void ShokuTable::AddOrder(int32_t vegetables, int32_t meat) {
    customerOrder[0].SetInfo(RefillObjectType::Vegetable, vegetables);
    customerOrder[1].SetInfo(RefillObjectType::Meat, meat);
    // The counters are set before this call and the event, so both work from the new order.
    UpdateOrderVisual();
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::HaveOrder{this, vegetables, meat});
}

void ShokuTable::Fill(RefillObjectType refillType, Waiter* waiter) {
    if (Wanted(refillType) <= 0) return;
    // Lowered before the event, because Restaurant asks the table during it whether the meal is
    // complete. With 1 vegetable and 1 meat, the first dish leaves 0 and 1, the second 0 and 0.
    // Wanted has already ruled out other kinds, so slot 1 is surely meat.
    --customerOrder[refillType == RefillObjectType::Vegetable ? 0 : 1].amount;
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::ServedOrder{this, refillType, waiter});
    UpdateOrderVisual();
}

void ShokuTable::UpdateOrderVisual() {
    needFood = NeedRefill();
    if (orderCanvas) orderCanvas->SetActive(needFood);
    ShowLine(vegetableOrder, vegetableAmountTxt, Vegetables());
    ShowLine(meatOrder, meatAmountTxt, Meat());
    if (needFood) {
        // Opened afresh, so that a refiller already standing in it serves the next dish.
        if (capsuleCollider) {
            capsuleCollider->SetEnabled(false);
            capsuleCollider->SetEnabled(true);
        }
    } else {
        if (capsuleCollider) capsuleCollider->SetEnabled(false);
        // The volume closes at once, but the release waits for FreeAfter.
        Invoke("SetTableFree", FreeAfter, [this] { SetTableFree(); });
    }
}

void ShokuTable::ShowLine(const engine::Ref<engine::SceneObject>& line, const engine::Ref<engine::ui::Label>& count,
                          int32_t amount) {
    if (line) line->SetActive(amount != 0);
    // An amount of 3 reads x3; at zero the line is hidden and the old text left alone.
    if (count && amount != 0) count->SetText(fmt::format("x{0}", amount));
}

}  // namespace Halvane::Brumalo
