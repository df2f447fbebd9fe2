/*
 * Appends each requested clock time to a list, and draws nothing itself.
 */
#include "game/ui/IngamePanel.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(IngamePanel);

void IngamePanel::ShowClock(float seconds) { shownClocks.push_back(seconds); }

}  // namespace Halvane::Brumalo
