#pragma once
// Stand-in: the least the map needs of the supply storage (restored when owned, its door opened,
// its toilet-paper stand shown once toilets open) until the storage lands.
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class Storage : public engine::Component {
public:
    Tesk::ObjectData Info;
    engine::Ref<engine::SceneObject> toiletPaperStand;
    engine::Ref<engine::SceneObject> fillToiletTutorialArrow;
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // the shed's door panel, down once the storage runs

    void Unlock();                 // catalogue level 1 unlocked, Info.lv = 1, saved as owned
    void ShowToiletPaperStand();   // the stand, and the arrow while the paper guidance is pending

    void OnStart() override;       // takes down hideWalls
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
