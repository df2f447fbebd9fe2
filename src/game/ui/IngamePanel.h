#pragma once
// Stand-in: the least the transport booster needs of the in-game screen (its booster clock)
// until the screen lands.
#include <vector>

#include "engine/Component.h"

namespace Halvane::Brumalo {

class IngamePanel : public engine::Component {
public:
    std::vector<float> shownClocks;   // seconds of every ShowClock call, in order

    void ShowClock(float seconds);    // shows the booster clock with `seconds` more
};

}  // namespace Halvane::Brumalo
