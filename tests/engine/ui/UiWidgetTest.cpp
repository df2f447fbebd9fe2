/*
 * Checks the values widgets end up with: clamped fill amounts and filled rectangles, alpha
 * multiplied through groups, the order of the draw list, and the end state of tweens. Every test
 * builds its widgets under one 1000 x 1000 pixel canvas made in SetUp. Fill and alpha are read
 * straight from the components, while the draw list is rebuilt by Ui().Layout(), so that call
 * comes before each look at it.
 */
#include "engine/Tween.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiWidgets : public UiTestWorld {
protected:
    void SetUp() override {
        Screen(1000, 1000);
        canvas = PixelCanvas();
    }
    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiWidgets, FillAmountIsClampedToZeroToOne) {
    auto* bar = ImageBox("Bar", canvas, {0, 0, 200, 20});
    // Pairs of input and expected amount: -0.5 is raised to 0, 1.5 is cut to 1, and values within
    // the range pass unchanged.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}};
    for (auto [in, out] : cases) {
        bar->SetFillAmount(in);
        EXPECT_FLOAT_EQ(FillAt("Canvas/Bar"), out) << in;
    }
}

TEST_F(UiWidgets, LinearFillsShowTheirShareFromTheOrigin) {
    auto* bar = ImageBox("Bar", canvas, {0, 0, 200, 100});
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.25f);
    Ui().Layout();
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect shown;   // local space; the pivot, at (0, 0), is the lower-left corner
    };
    // A quarter of the 200 x 100 bar is 50 wide or 25 tall. Filling from the right starts at 200 -
    // 50 = 150, from the top at 100 - 25 = 75. A radial fill is no smaller rectangle, so it
    // reports the full one.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {0, 0, 50, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, {150, 0, 50, 100}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 0, 200, 25}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 75, 200, 25}},
        {FillMethod::Radial360, FillOrigin::Top, {0, 0, 200, 100}},
    };
    for (auto& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        EXPECT_EQ(bar->FilledLocalRect(), c.shown) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }
    // The amount is still 0.25 here; a Simple image ignores it and shows whole.
    bar->type = ImageType::Simple;
    EXPECT_EQ(bar->FilledLocalRect(), (Rect{0, 0, 200, 100}));
}

TEST_F(UiWidgets, GroupAlphaMultipliesDownTheTree) {
    auto* outer = Box("Outer", canvas, {0, 0, 100, 100});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = Box("Inner", outer, {0, 0, 100, 100});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* icon = ImageBox("Icon", inner, {0, 0, 10, 10});
    icon->color.a = 0.8f;
    // 0.8 x 0.5 x 0.5 = 0.2: the icon's own alpha times both groups.
    EXPECT_FLOAT_EQ(AlphaAt("Canvas/Outer/Inner/Icon"), 0.2f);
    innerGroup->SetEnabled(false);
    // A disabled group counts as 1, which leaves 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(AlphaAt("Canvas/Outer/Inner/Icon"), 0.4f);
    Ui().Layout();
    // Boxes and groups draw nothing themselves, so the icon is the only entry. ASSERT stops the
    // test before the index below could run past an empty list.
    ASSERT_EQ(Ui().DrawList().size(), 1u);
    EXPECT_FLOAT_EQ(Ui().DrawList()[0].alpha, 0.4f);
}

TEST_F(UiWidgets, TheDrawListHoldsVisibleGraphicsParentsFirst) {
    auto* panel = ImageBox("Panel", canvas, {0, 0, 100, 100});
    auto* title = Box("Title", &panel->gameObject(), {0, 0, 100, 20})->AddComponent<Label>();
    title->text = "Onsen ♨";
    // Switched off as a component while its object stays active; Hidden below covers the inactive
    // object. Both must be left out of the list.
    ImageBox("Icon", &panel->gameObject(), {0, 0, 10, 10})->SetEnabled(false);
    auto* hidden = ImageBox("Hidden", canvas, {0, 0, 10, 10});
    hidden->gameObject().SetActive(false);
    ImageBox("Last", canvas, {0, 0, 10, 10});
    Ui().Layout();
    std::vector<std::string> names;
    for (auto& item : Ui().DrawList()) names.push_back(item.graphic->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Title", "Last"}));
    EXPECT_EQ(TextAt("Canvas/Panel/Title"), "Onsen ♨");
    EXPECT_FALSE(ActiveAt("Canvas/Hidden"));

    // Disabling the canvas component empties the list although Panel, Title and Last are still
    // enabled.
    At<Canvas>("Canvas")->SetEnabled(false);
    Ui().Layout();
    EXPECT_TRUE(Ui().DrawList().empty());
}

TEST_F(UiWidgets, FadeAndFillTweensDriveImagesLabelsAndGroups) {
    auto* panel = Box("Panel", canvas, {0, 0, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* bar = ImageBox("Bar", panel, {0, 0, 100, 10});
    auto* label = Box("Label", panel, {0, 0, 100, 10})->AddComponent<Label>();
    // Starts the fill at empty, so reaching 1 proves that the tween moved it.
    bar->SetFillAmount(0);
    Tween::Fill(*bar, 1.0f, 0.5f);
    Tween::Fade(*label, 0.0f, 0.5f);
    Tween::Fade(*group, 0.5f, 0.5f);
    // Twice the tweens' half second, so all three have finished and exact end values can be
    // compared.
    Seconds(1);
    EXPECT_FLOAT_EQ(FillAt("Canvas/Panel/Bar"), 1);
    EXPECT_FLOAT_EQ(label->Alpha(), 0);
    // The bar itself is never faded; its 0.5 comes from the group above it.
    EXPECT_FLOAT_EQ(AlphaAt("Canvas/Panel/Bar"), 0.5f);
}
