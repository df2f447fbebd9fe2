#pragma once
// One entry of a PoolRegister's list: a template and how many copies to make in advance.
#include <cstdint>
#include <string>

#include "engine/FieldBinder.h"

namespace Tesk {

struct ObjectPool {
    std::string prefab;   // template path under data/resources ("Templates/Cash")
    int32_t size = 0;

    void Bind(engine::FieldBinder& b) {
        b.Field("prefab", prefab);
        b.Field("size", size);
    }
};

}  // namespace Tesk
