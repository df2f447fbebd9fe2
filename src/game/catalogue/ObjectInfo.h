#pragma once
// A buyable or upgradable object of the catalogue with its levels.
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameEnums.h"
#include "game/catalogue/LevelInfo.h"

namespace Halvane::Brumalo {

class ObjectInfo {
public:
    std::string id;                     // unique within the catalogue
    ObjectType type = ObjectType::Room;
    std::vector<LevelInfo> levels;      // level 1 first

    // The first level with that number; null when there is none.
    LevelInfo* GetLevel(uint32_t level);
    const LevelInfo* GetLevel(uint32_t level) const;
    // Highest level number authored; 0 without levels.
    uint32_t MaxLevel() const;
};

}  // namespace Halvane::Brumalo
