#pragma once
// The player's cash pick-up: collects what it touches like any collector, leaving boosters to
// the booster collector, and pays what it collects into the saved cash.
#include "game/world/ACollector.h"

namespace Halvane::Brumalo {

class MoneyCollector : public ACollector, public IMoneyCollector {
public:
    void CollectMoney(uint64_t value) override;   // adds to the saved cash, counting
    void SpendMoney(uint64_t value) override;     // takes from the saved cash, counting

protected:
    void Touch(engine::SceneObject* other) override;
};

}  // namespace Halvane::Brumalo
