// The shipped inn on a saved game with a paid point on view: the camera tour shows it at start,
// and the HUD's skip button, shown only meanwhile, gives the camera back to the player at once.
#include "InnScenario.h"
#include "engine/CameraRig.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameEnums.h"
#include "game/progression/TutorialCamFollow.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class CameraTourSkip : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Platform::SetScreenSize(540, 960);
        Platform::SetSafeArea({0, 0, 540, 960});
        StartInn({{"area_2", ObjectType::Area, 1, 1}});
        skip = SceneNow().Find("UI/SafeArea/Ingame/Skip");
        ASSERT_NE(skip, nullptr);
    }
    // A person's tap on the middle of the button as it is laid out on screen.
    bool TapSkip() {
        auto& ui = ui::UiSystem::Instance();
        ui.Layout();
        const ui::Rect r = skip->GetComponent<ui::RectTransform>()->ScreenRect();
        const Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
        const bool taken = ui.PointerDown(0, middle);
        ui.PointerUp(0, middle);
        return taken;
    }
    SceneObject* skip = nullptr;
};

TEST_F(CameraTourSkip, TheHudsSkipButtonShowsOnlyDuringTheTourAndGivesTheCameraBackAtOnce) {
    TutorialCamFollow* tour = TutorialCamFollow::Instance();
    ASSERT_NE(tour, nullptr);
    auto* tourCam = tour->GetComponent<CameraRig>();
    ASSERT_TRUE(StepUntil([&] { return CameraRig::Active() == tourCam; }, 5)) << "the point on view is toured at start";
    EXPECT_TRUE(skip->activeInHierarchy());

    ASSERT_TRUE(TapSkip());
    EXPECT_NE(CameraRig::Active(), tourCam);
    EXPECT_TRUE(player->Moveable());
    EXPECT_FALSE(skip->activeInHierarchy());
    EXPECT_TRUE(tour->waitToShows.empty());
    for (int i = 0; i < 250; ++i) Step();
    EXPECT_NE(CameraRig::Active(), tourCam) << "a skipped point is not shown again";
    EXPECT_FALSE(skip->activeInHierarchy());
    Walk("a few steps down the hall", player->transform().position() + Vector3{0, 0, 3});
}

}  // namespace
