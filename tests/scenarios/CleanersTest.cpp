// The shipped inn with every area owned: each area's cleaner is hired and raised to level 3 as
// the paid points do it, trying every look of every level. It wears the look the catalogue
// names, with the look's own animator, cleans at the staff table's time and walks at its speed
// for its level (as loaders do), and a room of its area made dirty is clean again soon after,
// with nothing said in the error log.
#include <string>
#include <vector>

#include "InnScenario.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/StaffData.h"
#include "game/staff/Cleaner.h"
#include "game/map/Area.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Room.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class Cleaners : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        StartInn({{"area_2", ObjectType::Area, 1, 1}, {"area_3", ObjectType::Area, 1, 1}, {"area_4", ObjectType::Area, 1, 1}});
    }
    // The look's template, as the catalogue names it, ends with the look root's name.
    static std::string LookName(const std::string& templateId) { return templateId.substr(templateId.rfind('/') + 1); }
};

TEST_F(Cleaners, EveryAreasCleanerWearsEachLookOfEachLevelAndKeepsCleaning) {
    const StaffData table = StaffData::FromResource("StaffData/Cleaner");
    auto* map = World().FindObjectOfType<MapCtrl>();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->areas.size(), 4u);
    for (auto& area : map->areas) {
        SCOPED_TRACE(area->Info.id);
        ASSERT_TRUE(area->IsActiveAndEnabled());
        Cleaner* cleaner = area->GetCleaner();
        ASSERT_NE(cleaner, nullptr);
        EXPECT_FALSE(cleaner->gameObject().activeSelf()) << "not hired on a new game";
        Room* room = area->rooms.empty() ? nullptr : area->rooms.front().Get();
        if (!room) {   // a new area owns no room yet: open its first
            room = area->GetComponentsInChildren<Room>(true).front();
            area->ExpandRoom(room);
        }

        for (uint32_t lv = 1; lv <= 3; ++lv) {
            const auto& looks = GameData::Instance()->GetObject(cleaner->Info.id, lv)->model3Ds;
            for (uint32_t look = 1; look <= looks.size(); ++look) {
                SCOPED_TRACE(looks[look - 1]);
                if (lv == 1) area->HireCleaner();
                else if (look == 1) area->UpgradeCleaner(look);
                else cleaner->LoadVisual(look);   // the same level, another look of it
                Frames(1);
                EXPECT_EQ(cleaner->Info.lv, lv);
                EXPECT_EQ(cleaner->visualGraphic->gameObject().name, LookName(looks[look - 1]));
                ASSERT_NE(cleaner->animator.Get(), nullptr);
                EXPECT_EQ(&cleaner->animator->transform(), cleaner->visualGraphic->GetChild(0));
                EXPECT_FLOAT_EQ(cleaner->doTaskTime, table.doTaskTime[lv]);
                EXPECT_FLOAT_EQ(cleaner->moveSpeed, table.moveSpeed[lv]);
            }
        }

        room->SetDirty();
        const double until = Time::time() + 60;
        while (room->RefillTarget() && Time::time() < until) Frames(1);
        EXPECT_FALSE(room->RefillTarget()) << "cleaned by its area's cleaner";
        EXPECT_FLOAT_EQ(cleaner->agent->speed, table.moveSpeed[3]) << "walked there at its level's speed";
        EXPECT_EQ(cleaner->RoomsCleaned(), 1u);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
