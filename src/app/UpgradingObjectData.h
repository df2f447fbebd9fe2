#pragma once
// An upgrade point the player has partly paid: the object, the level being bought, the cash still owed.
#include <cstdint>
#include <string>

namespace Tesk {

struct UpgradingObjectData {
    std::string id;
    uint32_t lv = 0;          // the level being bought
    uint64_t remainCost = 0;  // cash still to pay

    const std::string& Id() const { return id; }
    uint32_t Level() const { return lv; }
    uint64_t Remain() const { return remainCost; }
    void SetRemainCost(uint64_t cost) { remainCost = cost; }
    bool IsNull() const { return id.empty(); }

    bool operator==(const UpgradingObjectData&) const = default;
};

}  // namespace Tesk
