#pragma once
// Stand-in: the least the refill mechanics need of the toilet block until the facility lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class WC : public engine::Component {
public:
    int setAmountCalls = 0;   // how often a paper holder asked to save the block's amounts
    bool lookLeft = false;    // the block faces left; the player's room view turns with it

    void SetAmount();         // save the three holders' amounts

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
