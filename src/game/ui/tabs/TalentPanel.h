#pragma once
// The talent tab's panel: it opens and closes (TabPanel).
#include "game/ui/tabs/TabPanel.h"

namespace Halvane::Brumalo {

class TalentPanel : public TabPanel {};

}  // namespace Halvane::Brumalo
