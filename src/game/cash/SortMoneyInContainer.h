#pragma once
// A facility's cash pile: fees are stacked in a grid beside the facility, the pile holds their
// total, and the player takes all of it at once by stepping onto the pile's volume. The total is
// saved as it changes and comes back at the next start (LyingCash).
#include <cstdint>

#include "engine/Collider.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class CashObject;

class SortMoneyInContainer : public engine::Component {
public:
    static constexpr float MoveTime = 0.5f;   // seconds a cash object flies onto or off the pile

    int32_t currentCol = 0, currentRow = 0, currentHigh = 0;   // cell of the next cash object
    int32_t colMax = 1, rowMax = 1, highMax = 1;
    float colDistance = 0, rowDistance = 0, highDistance = 0;  // spacing along x, z and y
    uint64_t cashTotal = 0;

    // Places a new cash object (a child of the pile) in the next cell; the pile keeps its value.
    void Sort(engine::SceneObject* cashObj, CashObject* money);
    void AddCash(uint64_t value) { cashTotal += value; }
    void Init();   // back to the first cell

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
