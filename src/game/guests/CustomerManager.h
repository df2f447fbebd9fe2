#pragma once
// Stand-in: the least the map needs of the guest spawner (a scene reference) until it lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class CustomerManager : public engine::Component {};

}  // namespace Halvane::Brumalo
