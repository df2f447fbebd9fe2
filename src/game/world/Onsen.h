#pragma once
// Stand-in: the least the refill mechanics need of the bath until the facility lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Onsen : public engine::Component {
public:
    int setAmountCalls = 0;   // how often the towel stack asked to save the bath's towel count

    void SetAmount();         // save the towel stack's amount
};

}  // namespace Halvane::Brumalo
