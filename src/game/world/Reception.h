#pragma once
// Stand-in: the least the map needs of the reception desk (switched on at start) until it lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Reception : public engine::Component {};

}  // namespace Halvane::Brumalo
