#include "game/world/Reception.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Reception);

}  // namespace Halvane::Brumalo
