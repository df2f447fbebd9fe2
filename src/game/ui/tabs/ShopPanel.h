#pragma once
// The shop tab's panel: it opens and closes (TabPanel).
#include "game/ui/tabs/TabPanel.h"

namespace Halvane::Brumalo {

class ShopPanel : public TabPanel {};

}  // namespace Halvane::Brumalo
