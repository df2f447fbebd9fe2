/*
 * Registers the VIP guest as a component, with all behaviour inherited from Customer.
 */
#include "game/guests/CustomerVIP.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CustomerVIP);

}  // namespace Halvane::Brumalo
