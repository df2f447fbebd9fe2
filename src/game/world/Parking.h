#pragma once
// Stand-in: the least the map needs of the car park (restored when owned) and the upgrade flow
// needs (its walls opened, its guard restored and hired, its controller enabled at start) until the car
// park lands.
#include "app/ObjectData.h"
#include "engine/Component.h"
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class SecurityStaff;
class UpgradeCtrl;

class Parking : public engine::Component {
public:
    Tesk::ObjectData Info;
    engine::Ref<SecurityStaff> security;    // the guard, switched on once hired
    engine::Ref<UpgradeCtrl> upgradeCtrl;   // enabled once the guard is back
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // hidden when the car park first runs

    void Unlock();         // catalogue level 1 unlocked, Info.lv = 1
    void HireSecurity();   // the switched-on guard is owned from now on

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
};

}  // namespace Halvane::Brumalo
