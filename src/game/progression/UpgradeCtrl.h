#pragma once
// Stand-in: the least the map needs of the upgrade orderer (switched on at start) until it lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class UpgradeCtrl : public engine::Component {};

}  // namespace Halvane::Brumalo
