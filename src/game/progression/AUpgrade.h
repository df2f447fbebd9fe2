#pragma once
// A paid point on the floor: what the payer (Upgrader) feeds cash into. The kinds of paid points
// land later; this is the contract the payer calls.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "game/GameEnums.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

class AUpgrade : public engine::Component {
public:
    static constexpr std::string_view UpgradeableTag = Tags::Upgradeable;

    UpgradeType type = UpgradeType::ExpandArea;
    uint64_t cost = 0;          // the price due when the point last started or saved
    uint64_t remainMoney = 0;   // the price due now

    virtual void SetUpgradeInfo(UpgradeType upgradeType, uint64_t price);
    virtual void OnCompleted() {}
    virtual void StartUpgrade();                 // the payer begins paying this point
    virtual void OnUpgrading(uint64_t step);     // one step; never more than MoneyRemaining
    virtual void EndUpgrade();                   // the payer stopped; keeps the remainder as cost

    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    bool IsPaying() const { return isPaying; }
    uint64_t MoneyRemaining() const { return remainMoney; }
    uint64_t InitMoney() const { return cost; }

protected:
    bool completed = false;
    bool isPaying = false;
};

}  // namespace Halvane::Brumalo
