// The inn's level rising shows a notice with the new level and the cash it paid (a stand-in
// for the level-up panel), which floats up and goes.
#include <string>

#include "InnScenario.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/catalogue/GameData.h"
#include "game/ui/FloatingText.h"
#include "game/ui/LevelUpNotice.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class LevelUp : public InnScenario {};

TEST_F(LevelUp, ARiseOfTheInnsLevelShowsANoticeOfTheRewardThatFades) {
    EXPECT_EQ(LevelUpNotice::Text(3, 1500), "Inn level 3!  +1,500");
    EXPECT_EQ(LevelUpNotice::Text(2, 0), "Inn level 2!");

    StartInn({});
    Transform* hud = SceneNow().Find("UI") ? &SceneNow().Find("UI")->transform() : nullptr;
    ASSERT_NE(hud, nullptr);
    auto notices = [&] { return hud->gameObject().GetComponentsInChildren<FloatingText>(); };
    ASSERT_TRUE(notices().empty());
    const uint64_t cash = Tesk::UserData::CurrentCash();
    Tesk::UserData::SetSakuraLevel(2);
    const uint64_t reward = GameData::Instance()->GetSakuraRateOfLevel(2).Reward();
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cash + reward);
    Step();
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->GetComponentInChildren<ui::Label>()->text, LevelUpNotice::Text(2, reward));
    EXPECT_TRUE(StepUntil([&] { return notices().empty(); }, 4)) << "it fades and goes";
}

}  // namespace
