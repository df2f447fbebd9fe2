#pragma once
// The supply storage: its towel and toilet-paper stands, the recycle bin and up to three hired
// loaders. It keeps the open supply requests (NeedRefillEvent, oldest first, no repeats) and hands
// them to its loaders: one assignment routine per free loader waits for requests and gives it as
// many as fill its capacity (AssignToLoader), each for the items no other loader already brings.
//
// It learns of every need that exists when it first runs, not only of later announcements:
// baths and toilet blocks restored before it listens announced theirs into the void.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class Loader;
class RefillByAmount;
class UpgradeCtrl;

class Storage : public engine::Component {
public:
    Tesk::ObjectData Info;                                     // lv 1 once it runs
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // the shed's door panel, down once the storage runs
    engine::Ref<UpgradeCtrl> upgradeCtrl;                      // enabled once the hired loaders are back
    std::vector<engine::Ref<Loader>> loaders;                  // the hired (active) loaders
    engine::Ref<engine::SceneObject> fillTowelTutorialArrow;
    engine::Ref<engine::SceneObject> toiletPaperStand;         // shown once toilets exist
    engine::Ref<engine::SceneObject> fillToiletTutorialArrow;
    std::vector<EventDefine::NeedRefillEvent> needRefills;     // open requests, oldest first

    // Listed unless an equal request is listed; then CheckUpdate().
    void AddNeedRefill(const EventDefine::NeedRefillEvent& e);
    void CheckUpdate();   // drops requests whose point needs nothing any more
    void AssignMission(const EventDefine::LoadMissionCompleteEvent& e);
    void OnStartGame();   // an assignment routine per loader
    // Items the loaders other than `except` mean to bring to the point: a need is shared out, so
    // that three loaders do not all run to the same towel stack while the toilets wait.
    int32_t ItemsOnTheWay(const RefillByAmount* point, const Loader* except) const;

    // Only the first loader hired can be raised: the others get every level marked at hire.
    Loader* GetUpgradeableLoader();   // the first hired loader whose level 3 is still locked
    void HireLoader();                // the newly switched-on loader starts at level 1 and works
    void UpgradeLoader(uint32_t optionVisual);

    void Unlock();                    // catalogue level 1 unlocked, Info.lv = 1, saved as owned
    void ShowToiletPaperStand();      // the stand, and the arrow while the paper guidance is pending
    void ShowFillTowelTutorial();
    void EndFillTowelTutorial();
    void EndFillPaperTutorial();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;   // listens for the whole of its life
    void OnStart() override;    // walls down, loaders restored, open needs learnt, upgradeCtrl enabled

private:
    engine::Routine AssignToLoader(engine::Ref<Loader> loader);
    void StartAssigning(Loader* loader);   // unless one already waits for it
    void CollectLoaders();
    void LearnOpenNeeds();

    std::vector<engine::Ref<Loader>> assigning;   // loaders an assignment routine waits for
};

}  // namespace Halvane::Brumalo
