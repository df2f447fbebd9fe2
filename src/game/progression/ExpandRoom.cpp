/*
 * Sells one closed bedroom, toilet block or bath. ResolveTarget reads the catalogue id from the
 * component that matches roomType, and Show queues the point for the tour while the room object is
 * inactive. On completion the opening itself is left to upgradeCtrl; this class only picks the
 * call for the room type and sends the sakura award as an event, which SakuraRewardManager listens
 * for.
 */
#include "game/progression/ExpandRoom.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/map/Area.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Room.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(ExpandRoom);

using Tesk::EventDispatcherExtension;

void ExpandRoom::Bind(engine::FieldBinder& b) {
    AUpgrade::Bind(b);
    b.Field("room", room);
    b.Field("roomType", roomType);
    b.Field("area", area);
}

void ExpandRoom::ResolveTarget() {
    lv = 1;
    if (!room) return;
    switch (roomType) {
    case RoomType::Onsen:
        if (auto* onsen = room->GetComponent<Onsen>()) id = onsen->Info.id;
        break;
    case RoomType::Toilet:
        if (auto* wc = room->GetComponent<WC>()) id = wc->Info.id;
        break;
    case RoomType::Bedroom:
        if (auto* bedroom = room->GetComponent<Room>()) id = bedroom->Info.id;
        break;
    // Other room types have no target component here, so id stays as it was.
    default: break;
    }
}

bool ExpandRoom::CheckToShow() { return room && !room->activeSelf(); }

void ExpandRoom::Show() {
    if (CheckToShow()) {
        QueueForTour();
        return;
    }
    // Reached when room is null or already active. A bedroom is a step in the area's room order,
    // so it passes that step on instead of just hiding.
    if (roomType == RoomType::Bedroom) PassRoomStep();
    else Hide();
}

void ExpandRoom::OnCompleted() {
    if (room && upgradeCtrl) {
        switch (roomType) {
        case RoomType::Onsen: upgradeCtrl->ExpandOnsen(); break;
        case RoomType::Toilet:
            upgradeCtrl->ExpandToilet();
            EventDispatcherExtension::Dispatch(this, EventDefine::RewardSakura{ToiletSakura});
            break;
        case RoomType::Bedroom:
            upgradeCtrl->ExpandRoom(room->GetComponent<Room>());
            upgradeCtrl->ShowNextUpgradeRoomBox();
            EventDispatcherExtension::Dispatch(this, EventDefine::RewardSakura{BedroomSakura});
            break;
        default: break;
        }
    }
    // Outside the check above, so the purchase is finished even when nothing was opened.
    FinishPurchase();
}

}  // namespace Halvane::Brumalo
