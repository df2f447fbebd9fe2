#pragma once
// The map tab's panel: it opens and closes (TabPanel).
#include "game/ui/tabs/TabPanel.h"

namespace Halvane::Brumalo {

class MapPanel : public TabPanel {};

}  // namespace Halvane::Brumalo
