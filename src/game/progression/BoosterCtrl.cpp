#include "game/progression/BoosterCtrl.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterCtrl);

}  // namespace Halvane::Brumalo
