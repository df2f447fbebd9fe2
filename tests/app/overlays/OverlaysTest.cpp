// The loading mask and the floating notice, made from their templates as the game makes them:
// real-time animation with the game frozen, one instance per process, and the missing template.
#include <filesystem>

#include "TestWorld.h"
#include "app/overlays/LoadingMask.h"
#include "app/overlays/NoticeText.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

// Shows the notice and the loading mask, steps frames by count or by seconds, and compares
// position, alpha, outline and rotation with where the animation should be by then. Both overlays
// are reached through Instance(), which makes them from a template on first use and gives null
// when that template is missing. Two tests set the time scale to 0 first, so animations that
// depended on game time would stand still and fail the checks.
class Overlays : public TestWorld {
protected:
    engine::ui::Label& Notice() { return *NoticeText::Instance()->noticeText; }
    float NoticeY() { return Notice().rectTransform().anchoredPosition.y; }
};

TEST_F(Overlays, ANoticeRisesThenFadesAndHidesWhileTheGameIsFrozen) {
    engine::Time::SetTimeScale(0);
    ASSERT_NE(NoticeText::Instance(), nullptr);
    NoticeText::Instance()->ShowNotice("Money not enough!", true);
    auto& text = Notice();
    EXPECT_EQ(text.text, "Money not enough!");
    EXPECT_EQ(text.gameObject().name, "Text");
    EXPECT_FALSE(text.raycastTarget) << "a notice never takes a tap";
    EXPECT_FLOAT_EQ(text.fontSize, 50);
    EXPECT_GT(text.outlineColor.r, 0.5f) << "an error notice is outlined in red";
    // The checks sit at 0.45, 0.9 and 1.1 s after the show. At 0.45 s the rise is over and the
    // fade has not begun; at 0.9 s the fade from 0.7 s is well under way; at 1.1 s the notice,
    // gone at 1 s, must be hidden.
    Seconds(0.45f);
    EXPECT_NEAR(NoticeY(), NoticeText::RiseTo, 1e-3);
    EXPECT_NEAR(text.color.a, 1, 1e-4) << "fully there until 0.7 s";
    Seconds(0.45f);
    EXPECT_LT(text.color.a, 0.8f);
    EXPECT_TRUE(text.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(text.gameObject().activeSelf()) << "hidden once faded, 1 s after it was shown";
}

TEST_F(Overlays, ASecondNoticeReplacesTheFirstFromItsStart) {
    NoticeText::Instance()->ShowNotice("AD NOT AVAILABLE!", false);
    // Long enough for the first notice to have risen, so the position check below can tell a
    // restart from a continuation.
    Seconds(0.6f);
    NoticeText::Instance()->ShowNotice("Coming Soon!", false);
    auto& text = Notice();
    EXPECT_EQ(text.text, "Coming Soon!");
    EXPECT_NEAR(NoticeY(), 0, 1e-4) << "back at the middle";
    EXPECT_NEAR(text.outlineColor.r, 0, 1e-4) << "black outline";
    // Now 1.2 s after the first notice, whose own run would have hidden the text at 1 s, but 0.6 s
    // after the second, before its fade begins at 0.7 s.
    Seconds(0.6f);
    EXPECT_TRUE(text.gameObject().activeSelf()) << "the first one's fade was stopped with it";
    EXPECT_NEAR(text.color.a, 1, 1e-4);
    // A single label shows that the second notice reuses the first one's text object instead of
    // adding another.
    EXPECT_EQ(World().FindObjectsOfType<engine::ui::Label>(true).size(), 1u);
}

TEST_F(Overlays, TheMaskCoversAndSpinsUntilHiddenAlsoWhileTheGameIsFrozen) {
    engine::Time::SetTimeScale(0);
    auto* mask = Tesk::LoadingMask::Instance();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->IsShowing());
    mask->Show("NO INTERNET..");
    EXPECT_EQ(mask->contentText->text, "NO INTERNET..");
    Frames(10);
    EXPECT_TRUE(mask->IsShowing());
    // The icon turns by a fixed step per frame, not by elapsed time, so ten frames give exactly
    // ten steps even at time scale 0.
    EXPECT_NEAR(mask->loadingIcon->rotation, 10 * Tesk::LoadingMask::SpinPerFrame, 1e-3);
    mask->SetContent("ADS");
    EXPECT_EQ(mask->contentText->text, "ADS");
    mask->Hide();
    Frames(5);
    EXPECT_FALSE(mask->IsShowing());
    EXPECT_NEAR(mask->loadingIcon->rotation, 10 * Tesk::LoadingMask::SpinPerFrame, 1e-3) << "still while hidden";
}

TEST_F(Overlays, EachIsOnePerProcessAndSurvivesASceneLoad) {
    auto* mask = Tesk::LoadingMask::Instance();
    auto* notice = NoticeText::Instance();
    // The new scene makes a second copy of both overlays from their templates, so the test covers
    // surviving the load and also turning away a duplicate.
    World().NewScene("Next", [](engine::Scene& scene) {
        engine::SceneFile::InstantiateTemplate("LoadingMask/LoadingMask", nullptr);
        engine::SceneFile::InstantiateTemplate("NoticeText/NoticeText", nullptr);
        (void)scene;
    });
    // Gives the load and the removal of the later copies time to happen before the objects are
    // counted.
    Frames(2);
    EXPECT_EQ(Tesk::LoadingMask::Instance(), mask);
    EXPECT_EQ(NoticeText::Instance(), notice);
    EXPECT_EQ(World().FindObjectsOfType<Tesk::LoadingMask>(true).size(), 1u) << "the later copy removed itself";
    EXPECT_EQ(World().FindObjectsOfType<NoticeText>(true).size(), 1u);
}

TEST_F(Overlays, AMissingTemplateIsSaidAndLeavesNoOverlay) {
    const auto empty = std::filesystem::temp_directory_path() / "brumalo-no-overlays";
    std::filesystem::create_directories(empty / "resources");
    // Has to come before the first Instance() call: an overlay that already exists would be
    // returned without its template being looked for. The resources folder itself exists, so what
    // is missing is the template.
    engine::Resources::SetDataFolder(empty);
    EXPECT_EQ(Tesk::LoadingMask::Instance(), nullptr);
    EXPECT_TRUE(log.HasError("Find not found at Resources/LoadingMask/LoadingMask"));
    EXPECT_EQ(NoticeText::Instance(), nullptr);
    EXPECT_TRUE(log.HasError("File not exist in path: Resources/NoticeText/NoticeText"));
}

}  // namespace
