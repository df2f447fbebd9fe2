#include "game/progression/UpgradeRoom.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/world/Room.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeRoom);

void UpgradeRoom::Bind(engine::FieldBinder& b) {
    AChoosingUpgrade::Bind(b);
    b.Field("room", room);
    b.Field("sakuraRewardFree", sakuraRewardFree);
}

void UpgradeRoom::ResolveTarget() {
    if (room) id = room->Info.id;
    lv = nextLv;
    ShowLevel();
}

void UpgradeRoom::Show() {
    if (room && room->Info.lv >= nextLv && !isChoosing) PassRoomStep();
}

void UpgradeRoom::PrepareChoice() { sakuraRewardFree = 2 * (room ? room->Info.lv : 0) + 1; }

void UpgradeRoom::CloseOptionPanel(const EventDefine::OnChosenVisualOption& e) {
    if (!isChoosing) return;
    AChoosingUpgrade::CloseOptionPanel(e);
    const uint32_t sakura = e.chosenOption == 1 || e.chosenOption == 2 ? sakuraRewardFree : sakuraRewardFree + VipSakura;
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::RewardSakura{sakura});
}

void UpgradeRoom::ApplyChoice(uint32_t option) {
    if (upgradeCtrl) upgradeCtrl->UpgradeRoom(room.Get(), option);
}

void UpgradeRoom::AfterChoice() {
    if (upgradeCtrl) upgradeCtrl->ShowNextUpgradeRoomBox();
}

}  // namespace Halvane::Brumalo
