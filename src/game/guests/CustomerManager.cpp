#include "game/guests/CustomerManager.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CustomerManager);

}  // namespace Halvane::Brumalo
