#pragma once
// One dish a seated guest waits for: its kind (Vegetable or Meat) and its table. The restaurant
// lists one per dish until a waiter takes it as a mission.
#include "engine/Ref.h"
#include "game/GameEnums.h"

namespace Halvane::Brumalo {

class ShokuTable;

struct FoodOrder {
    RefillObjectType foodType = RefillObjectType::Vegetable;
    engine::Ref<ShokuTable> table;

    bool Is(const ShokuTable* at, RefillObjectType kind) const { return table.Get() == at && foodType == kind; }
};

}  // namespace Halvane::Brumalo
