/*
 * Finds levels by their authored number, not by their position in the list.
 */
#include "game/catalogue/ObjectInfo.h"

#include <algorithm>
#include <utility>

namespace Halvane::Brumalo {

LevelInfo* ObjectInfo::GetLevel(uint32_t level) {
    return const_cast<LevelInfo*>(std::as_const(*this).GetLevel(level));
}

const LevelInfo* ObjectInfo::GetLevel(uint32_t level) const {
    // The sign test comes before the cast, or level -1 would match a request for 4294967295.
    for (const auto& info : levels)
        if (info.level >= 0 && static_cast<uint32_t>(info.level) == level) return &info;
    return nullptr;
}

uint32_t ObjectInfo::MaxLevel() const {
    int32_t highest = 0;
    // Starting from 0 keeps negative numbers out of the cast below.
    for (const auto& info : levels) highest = std::max(highest, info.level);
    return static_cast<uint32_t>(highest);
}

}  // namespace Halvane::Brumalo
