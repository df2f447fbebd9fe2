#pragma once
// The costume tab's panel: it opens and closes (TabPanel).
#include "game/ui/tabs/TabPanel.h"

namespace Halvane::Brumalo {

class CostumePanel : public TabPanel {};

}  // namespace Halvane::Brumalo
