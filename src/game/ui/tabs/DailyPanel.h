#pragma once
// The daily tab's panel: it opens and closes (TabPanel).
#include "game/ui/tabs/TabPanel.h"

namespace Halvane::Brumalo {

class DailyPanel : public TabPanel {};

}  // namespace Halvane::Brumalo
