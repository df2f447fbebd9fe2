#pragma once
// One authored unlock condition of an upgrade point: ("sakura", n) holds from inn level n on; any
// other id holds once that catalogue object has reached `level`.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

struct ConditionAllowUnlocking {
    static constexpr std::string_view SakuraId = "sakura";

    std::string id;
    uint32_t level = 0;

    const std::string& Id() const { return id; }
    uint32_t Level() const { return level; }

    void Bind(engine::FieldBinder& b) {
        b.Field("id", id);
        b.Field("level", level);
    }
};

}  // namespace Halvane::Brumalo
