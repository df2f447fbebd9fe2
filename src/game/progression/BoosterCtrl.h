#pragma once
// Stand-in: the least the map needs of the booster spawner (switched on at start) until it lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class BoosterCtrl : public engine::Component {};

}  // namespace Halvane::Brumalo
