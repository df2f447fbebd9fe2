#pragma once
// Stand-in: the least the map needs of the VIP guest (being told apart from other guests) until the
// VIP guest lands.
#include "game/guests/Customer.h"

namespace Halvane::Brumalo {

class CustomerVIP : public Customer {};

}  // namespace Halvane::Brumalo
