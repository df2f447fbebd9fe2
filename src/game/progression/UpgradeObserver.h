#pragma once
// Watches the first region during the opening tutorial: the tutorial ends with the second room
// that becomes ready after Init, which begins the first room order; once that order reaches step
// 2 the special guest orders and the booster offers open. One per run, kept across scene loads.
//
// Init rebinds the observer to the calling controller (after a reload the controller it knew is
// gone) and registers its listeners only once however often it is called.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Halvane::Brumalo {

class MapCtrl;
class UpgradeCtrl;

class UpgradeObserver : public Tesk::SingletonBehaviourDontDestroy<UpgradeObserver> {
public:
    engine::Ref<engine::SceneObject> instruction;   // authored; not used
    engine::Ref<MapCtrl> mapCtrl;                   // authored; not used
    engine::Ref<UpgradeCtrl> upgradeCtrl1;          // the controller of region 1, as of the last Init
    bool isTutorial = false;
    bool the1st = false;                            // the next room-ready event is the first after Init

    void Init(UpgradeCtrl* regionOne);

    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override {}

private:
    void StartInstruction();   // each time a room becomes ready for a guest
    void CheckOpenMech();      // each time a room step of region 1 finished

    bool listensForRooms = false;
    bool listensForRoomSteps = false;
};

}  // namespace Halvane::Brumalo
