#pragma once
// One line of a guest's meal order: a kind of dish and how many.
#include <cstdint>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

struct ShokuOrder {
    RefillObjectType type = RefillObjectType::None;
    int32_t amount = 0;

    void SetInfo(RefillObjectType t, int32_t a) {
        type = t;
        amount = a;
    }
    bool operator==(const ShokuOrder&) const = default;
};

}  // namespace Halvane::Brumalo
