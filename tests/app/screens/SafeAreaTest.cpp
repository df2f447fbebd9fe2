// The safe area on a phone-shaped screen: the content inside the safe rectangle, black bars over
// the rest, room kept for a banner in canvas units, and the scaler's choice by screen shape.
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "ads/NoAds.h"
#include "app/screens/MatchWidthOrHeight.h"
#include "app/screens/SafeArea.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace {

using Tesk::Api::Ads::Mediation;

// Lays out a safe area on a simulated phone and checks where its content and black bars end up, in
// pixels counted upwards from the bottom of the screen. BannerSource stands in for the ads, with a
// height and a side that the test sets. Values set before Build are applied when the safe area
// starts; later changes are reported through AdsManager::BannerHeightChanged. RectOf lays the
// interface out again before measuring, so it reflects the latest change.
class BannerSource : public Tesk::Api::Ads::NoAds {
public:
    float height = 0;
    bool bottom = true;
    bool IsBannerOnBottom() override { return bottom; }
    float BannerHeight() override { return height; }
};

class SafeAreaWorld : public TestWorld {
protected:
    // A 1080 x 2340 phone with a 140-pixel notch and a 60-pixel home bar, under a 1080 x 1920 reference.
    void SetUp() override {
        engine::Platform::SetScreenSize(1080, 2340);
        // The rectangle is x, y, width and height. It runs from 60 to 60 + 2140 = 2200, which
        // leaves 2340 - 2200 = 140 pixels for the notch.
        engine::Platform::SetSafeArea({0, 60, 1080, 2140});
        auto source = std::make_unique<BannerSource>();
        // The plain pointer is taken before the move, because AdsManager owns the source from then
        // on. It serves to change the banner and must not be deleted here.
        banner = source.get();
        AdsManager::Instance()->SetSource(std::move(source));
    }
    // Set the banner's height and side before calling this: the frame at the end starts the safe
    // area, which reads them then.
    Tesk::SafeArea* Build() {
        auto* root = Make("UI");
        root->AddComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
        root->AddComponent<Tesk::MatchWidthOrHeight>();
        safe = Make("Safe", root)->AddComponent<Tesk::SafeArea>();
        Frames(1);
        return safe;
    }
    engine::ui::Rect RectOf(const std::string& path) {
        // Nothing else lays the interface out between a change and the measurement, so without
        // this call the rectangle could be the old one.
        engine::ui::UiSystem::Instance().Layout();
        return engine::ui::RectTransform::Of(*SceneNow().Find(path)).ScreenRect();
    }
    BannerSource* banner = nullptr;
    Tesk::SafeArea* safe = nullptr;
};

TEST_F(SafeAreaWorld, TheContentFitsTheSafeRectangleAndBlackBarsCoverTheRest) {
    Build();
    const auto r = RectOf("UI/Safe");
    EXPECT_NEAR(r.y, 60, 0.01);
    EXPECT_NEAR(r.yMax(), 2200, 0.01);
    const auto top = RectOf("UI/Safe/SafeTop"), bottom = RectOf("UI/Safe/SafeBottom");
    EXPECT_NEAR(top.y, 2200, 0.01);
    EXPECT_GE(top.yMax(), 2340) << "up to the screen's edge";
    EXPECT_NEAR(bottom.yMax(), 60, 0.01);
    EXPECT_LE(bottom.y, 0);
    EXPECT_EQ(SceneNow().Find("UI/Safe/SafeTop")->GetComponent<engine::ui::Canvas>()->sortingOrder, Tesk::SafeArea::TopBarOrder);
    // Drawn last of all: the bars lie over every screen.
    auto& list = engine::ui::UiSystem::Instance().DrawList();
    // Guards the call to back() below. The list is in drawing order, so its last entry lies on top
    // of the others.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list.back().graphic->name(), "SafeTop");
}

TEST_F(SafeAreaWorld, ABannersHeightIsKeptFreeInCanvasUnits) {
    banner->height = 50;
    Build();
    // Matching width on 1080 x 2340 under 1080 x 1920: 2340 / (1080 / 1080) / 1920.
    EXPECT_NEAR(Tesk::SafeArea::CanvasRatio(), 1.21875, 1e-5);
    // 50 x 1.21875 = 60.9375 canvas units.
    EXPECT_NEAR(safe->AppliedHeight(), 60.94, 0.01) << "the banner shown at start is applied at once";
    // The canvas matches width here and the screen is as wide as the reference, so one canvas unit
    // is one pixel. That is why the checks below can compare units with pixels.
    const float pixelsPerUnit = 1080.0f / 1080.0f;
    EXPECT_NEAR(RectOf("UI/Safe").y, 60 + 60.94 * pixelsPerUnit, 0.05) << "room at the bottom, the top kept";
    EXPECT_NEAR(RectOf("UI/Safe").yMax(), 2200, 0.01);

    int shows = 0, hides = 0;
    safe->onBannerShowing.AddListener([&] { ++shows; });
    safe->onBannerHide.AddListener([&] { ++hides; });
    AdsManager::Instance()->BannerHeightChanged(Mediation::ironSource, 50);
    // The banner's room is measured from the screen's edge, not from the home bar: 60.94 instead
    // of 60 + 60.94 = 120.94.
    EXPECT_NEAR(RectOf("UI/Safe").y, 60.94, 0.05) << "an ironSource banner takes the screen's edge";
    AdsManager::Instance()->BannerHeightChanged(Mediation::admob, 0);
    EXPECT_NEAR(RectOf("UI/Safe").y, 60, 0.01) << "the room given back";
    // The listeners were added after Build, so the banner applied at start is not counted: one
    // show for the height of 50 and one hide for the height of 0.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

TEST_F(SafeAreaWorld, ABannerAtTheTopKeepsItsRoomAtTheTop) {
    banner->bottom = false;
    banner->height = 50;
    Build();
    EXPECT_NEAR(RectOf("UI/Safe").y, 60, 0.01);
    EXPECT_NEAR(RectOf("UI/Safe").yMax(), 2200 - 60.94, 0.05);
}

TEST_F(SafeAreaWorld, TheScalerMatchesHeightOnWideScreensAndWidthOnNarrowOnes) {
    struct Case {
        float width, height;
        float match;
    };
    // The first two cases close in on the switch: 600/1000 = 0.6 still matches width, 625/1000 =
    // 0.625 already matches height. The phone, 1080/2340 or about 0.46, matches width.
    for (const Case& c : {Case{600, 1000, 0}, Case{625, 1000, 1}, Case{700, 1000, 1}, Case{1080, 2340, 0}}) {
        SCOPED_TRACE(c.width / c.height);
        // Removes the canvas of the previous case, so the search after the loop finds just the
        // last one.
        RestartEngine();
        engine::Platform::SetScreenSize(static_cast<int>(c.width), static_cast<int>(c.height));
        engine::Platform::SetSafeArea({0, 0, c.width, c.height});
        auto* canvas = Make("UI")->AddComponent<engine::ui::Canvas>();
        canvas->gameObject().AddComponent<Tesk::MatchWidthOrHeight>();
        // No frame has been stepped, so the choice must be made as soon as the component is added.
        EXPECT_EQ(canvas->matchWidthOrHeight, c.match);
    }
    // A window turned on its side chooses again.
    engine::Platform::SetScreenSize(2340, 1080);
    engine::Platform::SetSafeArea({0, 0, 2340, 1080});
    // A later change of size is noticed while frames run, unlike the first choice, so one frame is
    // needed. 2340/1080 is about 2.17, which matches height.
    Frames(1);
    EXPECT_EQ(World().FindObjectOfType<engine::ui::Canvas>()->matchWidthOrHeight, 1);
}

}  // namespace
