#pragma once
// Debug button that adds cash; it removes its own object unless cheats are switched on.
#include <cstdint>

#include "engine/Component.h"

namespace Halvane::Brumalo {

class AddCurrencyButton : public engine::Component {
public:
    static constexpr uint64_t CashPerPress = 500;

    void OnStart() override;
    void OnPress();   // adds CashPerPress to the cash, counting
};

}  // namespace Halvane::Brumalo
