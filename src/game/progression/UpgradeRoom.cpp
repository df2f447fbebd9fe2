#include "game/progression/UpgradeRoom.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/facilities/Room.h"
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

void UpgradeRoom::PrepareChoice() {
    sakuraRewardFree = 2 * (room ? room->Info.lv : 0) + 1;
    if (auto* tour = TutorialCamFollow::Instance(); tour && room && room->center)
        tour->TurnOnCamToFollow(View{room->center, tour->bedroomViewOffset});
}

void UpgradeRoom::ApplyChoice(uint32_t option) {
    if (upgradeCtrl) upgradeCtrl->UpgradeRoom(room.Get(), option);
    // Awarded with the upgrade, not at the choice: a game stopped in between resumes the choice
    // and must not award twice.
    const uint32_t sakura = option == 1 || option == 2 ? FreeSakura() : VipSakura();
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::RewardSakura{sakura});
}

void UpgradeRoom::AfterChoice() {
    if (upgradeCtrl) upgradeCtrl->ShowNextUpgradeRoomBox();
    // Delayed calls outlive the point's object, hidden by now.
    Invoke("ReturnPlayerView", ReturnViewDelay, [] {
        if (auto* tour = TutorialCamFollow::Instance()) tour->TurnOffCam();
    });
}

}  // namespace Halvane::Brumalo
