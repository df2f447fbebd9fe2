#pragma once
// An expansion area in opening order, with the inn level it needs and its lock status.
#include <cstdint>
#include <string>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

struct ExpandAreaStatus {
    uint32_t areaOrder = 0;                        // 0-based; equals the entry's index in the catalogue
    std::string areaId;                            // the area's object id
    uint32_t expandableConditionSakuraLevel = 0;   // inn level needed before the area may open
    StatusLockArea status = StatusLockArea::WaitingForShowing;

    uint32_t Order() const { return areaOrder; }
    const std::string& Id() const { return areaId; }
    uint32_t ConditionLevel() const { return expandableConditionSakuraLevel; }
    StatusLockArea StatusLock() const { return status; }
    // The inn level is the caller's (the progress store's) to give.
    bool IsExpandable(uint32_t currentSakuraLevel) const { return currentSakuraLevel >= expandableConditionSakuraLevel; }
    bool IsNull() const { return areaId.empty(); }

    bool operator==(const ExpandAreaStatus&) const = default;
};

}  // namespace Halvane::Brumalo
