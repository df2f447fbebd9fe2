// The shipped inn's paid points each say what they buy: an icon (a glyph, or the drawn bed for
// rooms) and a short name beside the price, the level above where the point raises one.
#include <string>

#include "InnScenario.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/PadSign.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class PadSigns : public InnScenario {};

TEST_F(PadSigns, EveryPointShowsAnIconAndTheNameOfWhatItBuys) {
    StartInn({});
    struct Case {
        const char* point;
        const char* glyph;   // empty: the bed
        const char* name;
    };
    const Case cases[] = {
        {"Areas/area_1/UpgradeCtrl/Open_room_1_2", "", "Room"},
        {"Areas/area_1/UpgradeCtrl/Up2_room_1_1", "", "Room"},
        {"Areas/area_1/UpgradeCtrl/Bath", "\u2668", "Bath"},
        {"Areas/area_1/UpgradeCtrl/Toilet", "WC", "Toilets"},
        {"Areas/area_1/UpgradeCtrl/HireCleaner", "\u263A", "Cleaner"},
        {"Areas/area_1/UpgradeCtrl/Cleaner_Lv2", "\u263A", "Cleaner"},
        {"Reception/UpgradeCtrl/HireReceptionist1", "\u263A", "Receptionist"},
        {"UpgradeCtrl/Area_2", "\u2302", "Area 2"},
        {"UpgradeCtrl/Restaurant", "\u2615", "Restaurant"},
        {"UpgradeCtrl/Parking", "P", "Car park"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        SceneObject* o = SceneNow().Find(c.point);
        ASSERT_NE(o, nullptr);
        auto* point = o->GetComponent<AUpgrade>();
        ASSERT_NE(point, nullptr);
        const PadSign::Face face = PadSign::FaceOf(*point);
        EXPECT_EQ(face.glyph, c.glyph);
        EXPECT_EQ(face.name, c.name);
    }
    // Shown, each point's sign carries them.
    int signs = 0;
    for (auto* point : World().FindObjectsOfType<AUpgrade>(true)) {
        SCOPED_TRACE(point->gameObject().name);
        auto* sign = point->GetComponent<PadSign>();
        ASSERT_NE(sign, nullptr);
        ASSERT_TRUE(sign->title && sign->icon && sign->bed);
        const PadSign::Face face = PadSign::FaceOf(*point);
        EXPECT_FALSE(face.name.empty());
        sign->OnEnable();
        EXPECT_EQ(sign->title->text, face.name);
        EXPECT_EQ(sign->icon->text, face.glyph);
        EXPECT_EQ(sign->bed->activeSelf(), face.glyph.empty());
        ++signs;
    }
    EXPECT_GE(signs, 40);
}

}  // namespace
