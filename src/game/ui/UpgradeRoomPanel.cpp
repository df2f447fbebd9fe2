/*
 * Sends the fixed look on the event bus whatever level is passed; without a bus nothing happens.
 */
#include "game/ui/UpgradeRoomPanel.h"

#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo {

void UpgradeRoomPanel::Show(uint32_t) {
    if (auto* bus = Tesk::EventDispatcher::Instance()) bus->Dispatch(EventDefine::OnChosenVisualOption{StandInLook});
}

}  // namespace Halvane::Brumalo
