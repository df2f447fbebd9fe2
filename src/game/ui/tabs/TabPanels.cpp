// The five tab panels register their scene names here: each is a TabPanel and nothing more.
#include "engine/ComponentRegistry.h"
#include "game/ui/tabs/CostumePanel.h"
#include "game/ui/tabs/DailyPanel.h"
#include "game/ui/tabs/MapPanel.h"
#include "game/ui/tabs/ShopPanel.h"
#include "game/ui/tabs/TalentPanel.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(DailyPanel);
ENGINE_REGISTER_COMPONENT(ShopPanel);
ENGINE_REGISTER_COMPONENT(TalentPanel);
ENGINE_REGISTER_COMPONENT(CostumePanel);
ENGINE_REGISTER_COMPONENT(MapPanel);

}  // namespace Halvane::Brumalo
