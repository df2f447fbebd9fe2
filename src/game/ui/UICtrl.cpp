#include "game/ui/UICtrl.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UICtrl);

}  // namespace Halvane::Brumalo
