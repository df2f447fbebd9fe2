#pragma once
// Cash lying in the inn: a tip on the floor, or one picture in a facility's pile. Only a money
// collector picks it up.
#include <cstdint>

#include "engine/Body.h"
#include "engine/Ref.h"
#include "game/world/ACollectable.h"

namespace Halvane::Brumalo {

class CashObject : public ACollectable {
public:
    uint64_t value = 0;           // cash this object is worth
    float throwDistance = 0;      // authored
    engine::Ref<engine::Body> rb; // looked up whenever it is enabled

    uint64_t Value() const { return value; }
    void SetValue(uint64_t v) { value = v; }

    bool OnCollected(ICollector* collector) override;

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
