#pragma once
// One inn level of the sakura table.
#include <cstdint>

namespace Halvane::Brumalo {

struct LevelUpPoint {
    uint32_t level = 0;
    uint32_t point = 0;   // sakura total at which the inn reaches this level
    uint64_t reward = 0;  // cash paid on reaching this level

    uint32_t Level() const { return level; }
    uint32_t UpPoint() const { return point; }
    uint64_t Reward() const { return reward; }

    bool operator==(const LevelUpPoint&) const = default;
};

}  // namespace Halvane::Brumalo
