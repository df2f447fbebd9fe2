/*
 * Reads and writes a block's paper counts behind the same index check, so a wrong index costs an
 * error line and leaves the array untouched.
 */
#include "game/catalogue/ObjectInToilet.h"

#include <fmt/format.h>

#include "tesk/Logs.h"

namespace Halvane::Brumalo {

int32_t ObjectInToilet::GetAmountByIndex(size_t index) const {
    if (index >= PlaceCount) {
        Logs::LogError(fmt::format("[ObjectInToilet] {}: no toilet place {}", idToilet, index));
        return 0;
    }
    return remainAmountInToilet[index];
}

void ObjectInToilet::SetRemainAmountInToilet(size_t index, int32_t value) {
    if (index >= PlaceCount) {
        Logs::LogError(fmt::format("[ObjectInToilet] {}: no toilet place {}", idToilet, index));
        return;
    }
    // Stored as given: a negative value is not raised to 0 here.
    remainAmountInToilet[index] = value;
}

}  // namespace Halvane::Brumalo
