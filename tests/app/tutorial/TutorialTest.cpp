// Tutorial steps and their overlays. The mend first: ending a step removes only the step's own
// registration for its completion event, so the game's listeners of that event keep hearing it.
#include <string>
#include <vector>

#include "../../ScreenTaps.h"
#include "TestWorld.h"
#include "app/tutorial/Callback.h"
#include "app/tutorial/TutorialManager2D.h"
#include "app/tutorial/TutorialManager3D.h"
#include "app/tutorial/TutorialMask.h"
#include "app/tutorial/TutorialSystem.h"
#include "engine/CameraRig.h"
#include "engine/Platform.h"
#include "engine/SceneFile.h"
#include "engine/Scene.h"
#include "engine/Shape.h"
#include "engine/ui/UiSystem.h"
#include "game/EventDefine.h"

using namespace engine;
using Halvane::Brumalo::EventDefine;
using Tesk::TutorialStart;
using Tesk::TutorialStop;
using Tesk::TutorialSystem;

namespace {

// The records print these as numbers, so FirstRoom reads as 1 and FirstBath as 2. None is 0, the
// value that BuildStep{} gives and that GetStep writes when no step is stored.
enum class BuildStep { None, FirstRoom, FirstBath };
// A step type that carries data. WaitingStep compares by value, so while CleanStep{3} waits, a
// question for CleanStep{4} gets no.
struct CleanStep {
    int room = 0;
    bool operator==(const CleanStep&) const = default;
};

// A game listener and a record of what the tutorial announced.
struct Heard {
    // Announcements in order of arrival. The tests compare the whole list, so a missing, doubled
    // or reordered call fails them.
    std::vector<std::string> lines;
    void OnUpgrade() { lines.push_back("game: upgrade done"); }
    void OnBuildStart(const TutorialStart<BuildStep>& e) { lines.push_back("start build " + std::to_string(int(e.stepObject))); }
    void OnBuildStop(const TutorialStop<BuildStep>& e) { lines.push_back("stop build " + std::to_string(int(e.stepObject))); }
    void OnCleanStop(const TutorialStop<CleanStep>& e) { lines.push_back("stop clean " + std::to_string(e.stepObject.room)); }
};

// A fixture that listens as the game would. It has no listener for the start of a CleanStep, so
// such a start leaves no line in the record.
class Tutorial : public TestWorld {
protected:
    void SetUp() override {
        bus = Tesk::EventDispatcher::Instance();
        // The game's listener registers before a test runs its first step. The expected lists rely
        // on this: on a dispatch "game: upgrade done" comes before the step's own stop line.
        bus->AddListener<EventDefine::OnUpgradeDone>(&heard, &Heard::OnUpgrade);
        bus->AddListener(&heard, &Heard::OnBuildStart);
        bus->AddListener(&heard, &Heard::OnBuildStop);
        bus->AddListener(&heard, &Heard::OnCleanStop);
        steps = TutorialSystem::Instance();
    }
    void TearDown() override {
        // The listeners were added with the address of heard, which dies with this fixture, so
        // they must go first. The dispatcher is touched only if it still exists.
        if (Tesk::EventDispatcher::Initialized()) bus->RemoveAllListener();
    }
    Heard heard;
    Tesk::EventDispatcher* bus = nullptr;
    TutorialSystem* steps = nullptr;
};

TEST_F(Tutorial, FinishingAStepLeavesTheGamesListenersOfItsEventInPlace) {
    steps->RunStep<BuildStep, EventDefine::OnUpgradeDone>(BuildStep::FirstRoom);
    // Two steps of different types wait for the same event side by side, so ending one must leave
    // both the other step and the game's listener registered.
    steps->RunStep<CleanStep, EventDefine::OnUpgradeDone>(CleanStep{3});
    BuildStep current{};
    ASSERT_TRUE(steps->GetStep(current));
    EXPECT_EQ(current, BuildStep::FirstRoom);
    EXPECT_TRUE(steps->WaitingStep(CleanStep{3}));
    EXPECT_FALSE(steps->WaitingStep(CleanStep{4}));

    // Removing a step announces its stop at once, with no event: "stop build 1" stands before the
    // first "game: upgrade done" in the list below.
    steps->RemoveStep<BuildStep, EventDefine::OnUpgradeDone>();   // ended by hand
    EXPECT_FALSE(steps->GetStep(current));
    EXPECT_EQ(current, BuildStep::None) << "the default value when none is stored";

    bus->Dispatch<EventDefine::OnUpgradeDone>();
    // The first dispatch ended the CleanStep, so the second finds no step waiting and adds only
    // the game's line.
    bus->Dispatch<EventDefine::OnUpgradeDone>();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start build 1", "stop build 1", "game: upgrade done", "stop clean 3",
                                                     "game: upgrade done"}))
        << "the other step still ended on its event, and the game heard both dispatches";
    EXPECT_FALSE(steps->WaitingStep(CleanStep{3}));
}

TEST_F(Tutorial, ANewStepOfATypeReplacesTheOldOneAndEndsOnItsEventOnce) {
    steps->RunStep<BuildStep, EventDefine::OnUpgradeDone>(BuildStep::FirstRoom);
    // Replacing the waiting step is silent for the old one: the list goes from "start build 1" to
    // "start build 2" with no stop between them.
    steps->RunStep<BuildStep, EventDefine::OnUpgradeDone>(BuildStep::FirstBath);
    bus->Dispatch<EventDefine::OnUpgradeDone>();
    bus->Dispatch<EventDefine::OnUpgradeDone>();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"start build 1", "start build 2", "game: upgrade done", "stop build 2",
                                                     "game: upgrade done"}))
        << "one registration for the type: the replaced step never stops, the new one stops once";
}

TEST_F(Tutorial, ATimedCallbackRaisesAfterItsDelayThenEveryLoopOrOnce) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto* timer = Make("Timer")->AddComponent<Tesk::Callback>();
        timer->delayFirst = 1;
        timer->loop = loop;
        timer->loopDuration = 2;
        int raised = 0;
        timer->callback.AddListener([&] { ++raised; });
        // With a first delay of 1 s and a loop of 2 s the callback is due at 1, 3 and 5 s. The
        // checks fall at 0.9 s (none), 1.1 s (one) and 5.1 s (three when looping, still one when
        // not), each 0.1 s away from a due time so that frame steps of 0.02 s cannot tip the
        // count.
        Seconds(0.9f, 0.02f);
        EXPECT_EQ(raised, 0);
        Seconds(0.2f, 0.02f);
        EXPECT_EQ(raised, 1);
        Seconds(4, 0.02f);
        EXPECT_EQ(raised, loop ? 3 : 1);
        // The listener holds a reference to raised, which ends with this pass of the loop, so the
        // timer is destroyed before the next one starts.
        engine::Destroy(&timer->gameObject());
        Frames(1);
    }
}

// A screen with one button, and a camera looking at a box in front of it.
class TutorialOverlays : public Tutorial {
protected:
    void SetUp() override {
        Tutorial::SetUp();
        // Exactly half the canvas's 1080 x 1920 reference on both axes, so width and height ask
        // for the same scale.
        Platform::SetScreenSize(540, 960);
        Platform::SetSafeArea({0, 0, 540, 960});
        // Mask and Arrow start inactive, so a test can tell that ShowMask turned them on. The
        // camera stands 10 up and 10 back and is pitched down by 45 degrees, so it looks straight
        // at the origin, where Box sits for want of a position.
        auto doc = nlohmann::ordered_json::parse(R"({"name": "t", "objects": [
            {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
             "children": [
                {"name": "Play", "components": [
                    {"type": "RectTransform", "anchoredPosition": [200, -300], "sizeDelta": [300, 120]},
                    {"type": "Image", "color": "#5b9a45"}, {"type": "Button"}],
                 "children": [{"name": "Label", "components": [{"type": "Label", "text": "PLAY", "raycastTarget": false}]}]},
                {"name": "Mask", "active": false, "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": "#000000b0"}, {"type": "TutorialMask", "arrow": "UI/Mask/Arrow"}],
                 "children": [{"name": "Arrow", "active": false, "components": [{"type": "RectTransform"}]}]}]},
            {"name": "Camera", "position": [0, 10, -10], "rotation": [45, 0, 0], "components": [{"type": "CameraRig"}]},
            {"name": "Box", "components": [{"type": "Shape", "size": [2, 2, 2]}]}]})");
        SceneFile::Build(SceneNow(), doc, "test");
        play = SceneNow().Find("UI/Play")->GetComponent<ui::Button>();
        // Counts clicks on the original button. A tap on a lifted copy must raise this too, which
        // is how the tests see that the copy acts for the button.
        play->onClick.AddListener([this] { ++plays; });
        Frames(1);
    }
    ui::Button* play = nullptr;
    int plays = 0;
};

TEST_F(TutorialOverlays, TheButtonOverlayLiftsACopyThatIsTheButtonAndEndsTheStep) {
    auto* overlay = Tesk::TutorialManager2D::Instance();
    ASSERT_NE(overlay, nullptr);
    steps->RunStep<BuildStep, EventDefine::OnUpgradeDone>(BuildStep::FirstRoom);
    int completed = 0;
    overlay->ShowMask<BuildStep, EventDefine::OnUpgradeDone>(play, [&] { ++completed; });
    ASSERT_TRUE(overlay->Showing());
    // The copy was made just now, so the layout has to run before its screen rectangle can be
    // compared with the original's.
    ui::UiSystem::Instance().Layout();
    const auto original = ui::RectTransform::Of(play->gameObject()).ScreenRect();
    const auto lifted = ui::RectTransform::Of(overlay->Copy()->gameObject()).ScreenRect();
    EXPECT_NEAR(lifted.x, original.x, 0.5f);
    EXPECT_NEAR(lifted.y, original.y, 0.5f);
    EXPECT_NEAR(lifted.width, original.width, 0.5f);

    // The point is far from the button. The tap must be taken, yet leave the play count at 0, so
    // nothing beneath the overlay gets it.
    EXPECT_TRUE(screentaps::TapAt({20, 20})) << "the dark layer takes a tap beside the button";
    EXPECT_EQ(plays, 0);
    // The tap goes to the middle of the original's rectangle, where the copy lies on top. The test
    // dispatches no event here: the click alone closes the overlay and ends the step.
    EXPECT_TRUE(screentaps::TapAt({original.x + original.width / 2, original.y + original.height / 2}));
    EXPECT_EQ(plays, 1) << "the copy's click is the button's own";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(overlay->Showing());
    BuildStep current{};
    EXPECT_FALSE(steps->GetStep(current)) << "the step ended";
    EXPECT_EQ(heard.lines.back(), "stop build 1");

    // A null button is reported as an error that names the step type and the event, so the message
    // tells which call went wrong.
    overlay->ShowMask<BuildStep, EventDefine::OnUpgradeDone>(nullptr, {});
    EXPECT_TRUE(log.HasError("[Tutorial] ShowMask trigger but NULL target: type=BuildStep, event=OnUpgradeDone"));
}

TEST_F(TutorialOverlays, TheHoleOverlaySitsOnTheObjectAndGoesWhenItsEventArrives) {
    auto* overlay = Tesk::TutorialManager3D::Instance();
    ASSERT_NE(overlay, nullptr);
    int interacted = 0, completed = 0;
    auto* box = SceneNow().Find("Box")->GetComponent<Shape>();
    // This overlay starts the step itself and takes two callbacks: one for a tap on the object,
    // one for the arrival of the completion event.
    overlay->RunStep<BuildStep, EventDefine::OnUpgradeDone>(box, [&] { ++interacted; }, [&] { ++completed; });
    ASSERT_TRUE(overlay->Showing());
    Vector2 at;
    ASSERT_TRUE(CameraRig::WorldToScreen({0, 0, 0}, at));
    // Half of the 540 pixel width. Only the x is checked; the tap below uses both coordinates as
    // projected.
    EXPECT_NEAR(at.x, 270, 0.5f) << "straight ahead of the camera, across";
    // A tap on the hole counts as an interaction but does not complete the step, which waits for
    // its event.
    EXPECT_TRUE(screentaps::TapAt(at));
    EXPECT_EQ(interacted, 1) << "the hole's button lies over the object";
    EXPECT_TRUE(screentaps::TapAt({10, 10}));
    EXPECT_EQ(interacted, 1) << "the dark layer around it takes other taps";

    bus->Dispatch<EventDefine::OnUpgradeDone>();
    // The second dispatch must reach the game but not the finished step: completed stays at 1
    // while the game's line appears twice.
    bus->Dispatch<EventDefine::OnUpgradeDone>();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(overlay->Showing());
    EXPECT_EQ(std::count(heard.lines.begin(), heard.lines.end(), "game: upgrade done"), 2);
}

TEST_F(TutorialOverlays, TheFrameOverlayLiftsTheButtonAndClosesAfterItsClick) {
    auto* mask = SceneNow().Find("UI/Mask")->GetComponent<Tesk::TutorialMask>();
    mask->ShowMask(play);
    EXPECT_TRUE(mask->gameObject().activeSelf()) << "shown at once";
    auto* arrow = SceneNow().Find("UI/Mask/Arrow");
    EXPECT_TRUE(arrow->activeSelf());
    ASSERT_NE(mask->Copy(), nullptr);
    // Run before the positions are read, and before any time passes, so arrowAt is the arrow's
    // place at the start of its movement.
    ui::UiSystem::Instance().Layout();
    const auto original = ui::RectTransform::Of(play->gameObject()).ScreenRect();
    const auto arrowAt = ui::RectTransform::Of(*arrow).anchoredPosition;
    EXPECT_NEAR(arrowAt.y, ui::RectTransform::Of(mask->Copy()->gameObject()).anchoredPosition.y + Tesk::TutorialMask::ArrowAbove, 0.5f);
    // A quarter of a second into the movement the arrow must be lower than where it started.
    Seconds(0.25f);
    EXPECT_LT(ui::RectTransform::Of(*arrow).anchoredPosition.y, arrowAt.y) << "bobbing down";
    EXPECT_TRUE(screentaps::TapAt({original.x + original.width / 2, original.y + original.height / 2}));
    EXPECT_EQ(plays, 1);
    // The click takes the arrow and the copy away at once, while the mask's own object stays
    // active until its closing animation is over. Hence the wait before the last check.
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(mask->Copy(), nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(mask->gameObject().activeSelf()) << "closed with its animation";
}

}  // namespace
