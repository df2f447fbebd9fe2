#include "game/progression/UpgradeCtrl.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeCtrl);

}  // namespace Halvane::Brumalo
