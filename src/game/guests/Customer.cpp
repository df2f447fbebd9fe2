#include "game/guests/Customer.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Customer);

}  // namespace Halvane::Brumalo
