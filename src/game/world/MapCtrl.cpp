/*
 * Asks the user's inventory afresh at every call, so no copy can go stale.
 */
#include "game/world/MapCtrl.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(MapCtrl);

bool MapCtrl::IsTutorialCleanroom() const { return Tesk::UserData::Inventory().isTutorial; }

}  // namespace Halvane::Brumalo
