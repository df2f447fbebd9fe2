/*
 * Registers OnsenSlot as a component; its occupancy logic is inline in the header.
 */
#include "game/world/OnsenSlot.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(OnsenSlot);

}  // namespace Halvane::Brumalo
