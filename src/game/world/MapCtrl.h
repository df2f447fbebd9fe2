#pragma once
// Stand-in: the least the refill mechanics need of the map controller (the clean-room tutorial
// question) until the controller lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class MapCtrl : public engine::Component {
public:
    bool IsTutorialCleanroom() const;   // the inventory's isTutorial flag
};

}  // namespace Halvane::Brumalo
