/*
 * Tells what a table still wants from its two dish counts and takes served dishes off them.
 * NeedObjectType follows the counts as Fill lowers them.
 */
#include "game/world/ShokuTable.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/staff/Waiter.h"
#include "game/world/SortMoneyInContainer.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(ShokuTable);

RefillObjectType ShokuTable::NeedObjectType() const {
    // The combined case has to come first, or the single tests would hide it. With 1 vegetable and
    // 1 meat the answer is FoodBoth; after a meat dish is served it becomes Vegetable.
    if (vegetable > 0 && meat > 0) return RefillObjectType::FoodBoth;
    if (vegetable > 0) return RefillObjectType::Vegetable;
    if (meat > 0) return RefillObjectType::Meat;
    return RefillObjectType::None;
}

void ShokuTable::Fill(RefillObjectType refillType, Waiter* waiter) {
    ++fillCalls;
    if (refillType == RefillObjectType::Meat) --meat;
    else if (refillType == RefillObjectType::Vegetable) --vegetable;
    lastWaiter = waiter;
}

void ShokuTable::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("fillTarget", fillTarget);
    b.Field("usePos", usePos);
    b.Field("moneyContainer", moneyContainer);
}

}  // namespace Halvane::Brumalo
