#pragma once
// The saved identity of a buyable scene object: catalogue id, kind, owned level and chosen look.
#include <cstdint>
#include <string>

#include "game/GameEnums.h"

namespace Tesk {

struct ObjectData {
    std::string id;                                                   // catalogue id
    Halvane::Brumalo::ObjectType type = Halvane::Brumalo::ObjectType::Room;
    uint32_t lv = 0;                                                  // owned level; 0 means not owned
    uint32_t visualChosen = 1;                                        // chosen look, from 1

    const std::string& Id() const { return id; }
    Halvane::Brumalo::ObjectType Type() const { return type; }
    uint32_t Level() const { return lv; }
    uint32_t Visual() const { return visualChosen; }
    bool Unlocked() const { return lv != 0; }
    bool IsNull() const { return id.empty(); }
    void SetLevel(uint32_t level) { lv = level; }
    void SetVisual(uint32_t visual) { visualChosen = visual; }

    bool operator==(const ObjectData&) const = default;
};

}  // namespace Tesk
