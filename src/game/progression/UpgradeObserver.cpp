/*
 * Ends the tutorial and opens orders and booster offers by turning room events into follow-up
 * events. Init must come first, since it stores the controller and adds the listeners.
 * StartInstruction then raises StartUpgradeRoom, which the controller answers by beginning its
 * order, and CheckOpenMech follows that order's steps.
 */
#include "game/progression/UpgradeObserver.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/map/MapCtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UpgradeObserver);

using Tesk::EventDispatcherExtension;

void UpgradeObserver::Bind(engine::FieldBinder& b) {
    b.Field("instruction", instruction);
    b.Field("mapCtrl", mapCtrl);
    b.Field("upgradeCtrl1", upgradeCtrl1);
    b.Field("isTutorial", isTutorial);
    b.Field("the1st", the1st);
}

void UpgradeObserver::Init(UpgradeCtrl* regionOne) {
    upgradeCtrl1 = regionOne;
    the1st = false;
    if (Tesk::UserData::Inventory().isTutorial) {
        isTutorial = true;
        the1st = true;
        if (!listensForRooms) {
            listensForRooms = true;
            EventDispatcherExtension::AddListener<EventDefine::CanUseEvent>(this, &UpgradeObserver::StartInstruction);
        }
    }
    // From position 2 on the controller makes the announcement itself when it restores, so there
    // is no step left to wait for.
    if (regionOne && regionOne->UpgradingRoomIndex() < UpgradeCtrl::OpensMechanics && !listensForRoomSteps) {
        listensForRoomSteps = true;
        EventDispatcherExtension::AddListener<EventDefine::OnUpgradeRoomDone>(this, &UpgradeObserver::CheckOpenMech);
    }
}

void UpgradeObserver::StartInstruction() {
    if (!isTutorial || !Tesk::UserData::Inventory().isTutorial) return;
    // The first event only clears the flag; the second ends the tutorial.
    if (the1st) {
        the1st = false;
        return;
    }
    isTutorial = false;
    Tesk::UserData::Inventory().SetEndTutorial();
    EventDispatcherExtension::Dispatch<EventDefine::StartUpgradeRoom>(this);
}

void UpgradeObserver::CheckOpenMech() {
    // Equality makes the announcement happen once as the order advances: a step from 1 to 2
    // passes, one from 2 to 3 does not.
    if (!upgradeCtrl1 || upgradeCtrl1->UpgradingRoomIndex() != UpgradeCtrl::OpensMechanics) return;
    EventDispatcherExtension::Dispatch<EventDefine::CanCallOrder>(this);
    EventDispatcherExtension::Dispatch<EventDefine::OpenBoosterOffer>(this);
}

}  // namespace Halvane::Brumalo
