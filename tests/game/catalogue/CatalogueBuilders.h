#pragma once
// Catalogue entries made in code for test fixtures.
#include <cstdint>
#include <string>
#include <vector>

#include "game/catalogue/ObjectInfo.h"

namespace CatalogueBuilders {

// An object with one level per cost, numbered from 1.
inline Halvane::Brumalo::ObjectInfo Object(std::string id, Halvane::Brumalo::ObjectType type,
                                           std::vector<uint64_t> costs) {
    Halvane::Brumalo::ObjectInfo info;
    info.id = std::move(id);
    info.type = type;
    for (size_t i = 0; i < costs.size(); ++i) {
        Halvane::Brumalo::LevelInfo level;
        level.level = static_cast<int32_t>(i + 1);
        level.unlockCost = costs[i];
        info.levels.push_back(level);
    }
    return info;
}

// An object with `levels` free levels.
inline Halvane::Brumalo::ObjectInfo FreeObject(std::string id, Halvane::Brumalo::ObjectType type, int levels) {
    return Object(std::move(id), type, std::vector<uint64_t>(static_cast<size_t>(levels), 0));
}

}  // namespace CatalogueBuilders
