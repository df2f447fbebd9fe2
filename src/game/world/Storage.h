#pragma once
// Stand-in: the least the map needs of the supply storage (restored when owned, its door opened,
// its toilet-paper stand shown once toilets open) and the upgrade flow needs (its loaders
// restored, hired and raised, its upgrade controller enabled at start) until the storage lands.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class Loader;
class UpgradeCtrl;

class Storage : public engine::Component {
public:
    Tesk::ObjectData Info;
    engine::Ref<engine::SceneObject> toiletPaperStand;
    engine::Ref<engine::SceneObject> fillToiletTutorialArrow;
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // the shed's door panel, down once the storage runs
    engine::Ref<UpgradeCtrl> upgradeCtrl;          // enabled once the hired loaders are back
    std::vector<engine::Ref<Loader>> loaders;      // the hired (active) loaders

    void Unlock();                 // catalogue level 1 unlocked, Info.lv = 1, saved as owned
    void ShowToiletPaperStand();   // the stand, and the arrow while the paper guidance is pending

    // Only the first loader hired can be raised: the others get every level marked at hire.
    Loader* GetUpgradeableLoader();            // the first hired loader whose level 3 is still locked
    void HireLoader();                         // the newly switched-on loader starts at level 1
    void UpgradeLoader(uint32_t optionVisual);

    void OnStart() override;       // takes down hideWalls, restores the loaders, enables upgradeCtrl
    void Bind(engine::FieldBinder& binder) override;

private:
    void CollectLoaders();
};

}  // namespace Halvane::Brumalo
