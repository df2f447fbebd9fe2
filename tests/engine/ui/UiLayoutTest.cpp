#include <cmath>

#include "engine/ui/SafeArea.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiLayout : public UiTestWorld {
protected:
    // Match 0 takes the scale from the screen's width alone and match 1 from its height alone;
    // values between blend the two.
    Canvas* ReferenceCanvas(float match) {
        auto* c = Make("Canvas")->AddComponent<Canvas>();
        c->referenceResolution = {1080, 1920};
        c->matchWidthOrHeight = match;
        return c;
    }
};

}  // namespace

// Every anchor and pivot case on two screens that differ in shape from the reference, matching
// width and matching height: the canvas size in units follows the match, and the pixels are the
// units times the scale.
TEST_F(UiLayout, AnchorsAndPivotPlaceBoxesOnEveryScreenAndMatch) {
    struct Screening {
        int width, height;
        float match;
        float scale;          // pixels per unit
        float unitsW, unitsH; // the canvas in units
    };
    // At 720x1600 and match 0 the scale is 720 / 1080 = 0.667, so the canvas is 1600 / 0.667 =
    // 2400 units high. At match 1 it is 1600 / 1920 = 0.833, so the canvas is 720 / 0.833 = 864
    // units wide.
    const Screening screens[] = {
        {720, 1600, 0, 720 / 1080.0f, 1080, 2400},
        {720, 1600, 1, 1600 / 1920.0f, 864, 1920},
        {1440, 1920, 0, 1440 / 1080.0f, 1080, 1440},
        {1440, 1920, 1, 1, 1440, 1920},
    };
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // A function of the canvas size, because the same case has a different rectangle on each
        // screen. The lambdas must stay captureless to convert to this pointer.
        Rect (*expected)(float w, float h);   // in units
    };
    // The sizeDelta is added to the span between the anchors. On a canvas 1080 units wide,
    // "stretched with margins" becomes 1080 - 40 = 1040 wide, and the centred pivot leaves 20 on
    // either side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         [](float w, float h) { return Rect{w / 2 - 100, h / 2 - 50, 200, 100}; }},
        {"lower-left corner, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
         [](float, float) { return Rect{10, 20, 100, 50}; }},
        {"upper-right corner, pivot there, offset inwards", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100},
         [](float w, float h) { return Rect{w - 210, h - 120, 200, 100}; }},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60},
         [](float w, float h) { return Rect{20, 30, w - 40, h - 60}; }},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150},
         [](float w, float h) { return Rect{0, h - 150, w, 150}; }},
        {"middle half along the bottom", {0.25f, 0}, {0.75f, 0}, {0, 0}, {5, 5}, {0, 80},
         [](float w, float) { return Rect{w / 4 + 5, 5, w / 2, 80}; }},
        {"pivot lower-right on the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 40},
         [](float w, float h) { return Rect{w / 2 - 100, h / 2, 100, 40}; }},
    };
    for (auto& s : screens) {
        // Each pass creates another Canvas with W0 to W6 and finds them by path, so those of the
        // previous pass must be gone first.
        RestartEngine();
        Screen(s.width, s.height);
        Canvas* canvas = ReferenceCanvas(s.match);
        for (size_t i = 0; i < std::size(cases); ++i) {
            auto& rt = RectTransform::Of(*Make("W" + std::to_string(i), &canvas->gameObject()));
            rt.anchorMin = cases[i].anchorMin;
            rt.anchorMax = cases[i].anchorMax;
            rt.pivot = cases[i].pivot;
            rt.anchoredPosition = cases[i].position;
            rt.sizeDelta = cases[i].size;
        }
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " match " << s.match);
        EXPECT_NEAR(canvas->ScreenScaleFactor(), s.scale, 1e-4);
        ExpectRect(RectAt("Canvas"), {0, 0, float(s.width), float(s.height)});
        EXPECT_NEAR(At<RectTransform>("Canvas")->LocalRect().width, s.unitsW, 0.01);
        EXPECT_NEAR(At<RectTransform>("Canvas")->LocalRect().height, s.unitsH, 0.01);
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].what);
            Rect u = cases[i].expected(s.unitsW, s.unitsH);
            ExpectRect(RectAt("Canvas/W" + std::to_string(i)), {u.x * s.scale, u.y * s.scale, u.width * s.scale, u.height * s.scale});
        }
    }
}

TEST_F(UiLayout, MatchBetweenWidthAndHeightBlendsTheScalesGeometrically) {
    Screen(720, 1600);
    Canvas* canvas = ReferenceCanvas(0.5f);
    // sqrt(0.6667 * 0.8333) is about 0.7454, while the arithmetic mean would be 0.75, a difference
    // the tolerance shows clearly.
    EXPECT_NEAR(canvas->ScreenScaleFactor(), std::sqrt((720 / 1080.0f) * (1600 / 1920.0f)), 1e-5);
}

TEST_F(UiLayout, ChildrenFollowTheirParentsBoxScaleAndRotation) {
    Screen(1000, 1000);
    auto* canvas = PixelCanvas();
    auto* panel = Box("Panel", canvas, {100, 100, 400, 300});
    auto& corner = RectTransform::Of(*Make("Corner", panel));
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {50, 50};
    // The panel's upper-right corner is at (500, 400), and the child hangs from it by its own
    // upper-right corner.
    ExpectRect(RectAt("Canvas/Panel/Corner"), {450, 350, 50, 50});

    // Scale about the panel's pivot (its lower-left corner here) carries the child along.
    RectTransform::Of(*panel).scale = {2, 2};
    ExpectRect(RectAt("Canvas/Panel"), {100, 100, 800, 600});
    // The doubled panel reaches (900, 700), and the child, now 100 pixels wide and high, still
    // ends there.
    ExpectRect(RectAt("Canvas/Panel/Corner"), {800, 600, 100, 100});

    // A quarter turn about a centred pivot stands the box on end.
    auto& turned = RectTransform::Of(*Make("Turned", canvas));
    turned.sizeDelta = {200, 100};
    turned.rotation = 90;
    // The centre stays at (500, 500), so the swapped size of 100 by 200 starts at 500 - 50 and 500
    // - 100.
    ExpectRect(RectAt("Canvas/Turned"), {450, 400, 100, 200});
}

TEST_F(UiLayout, HitsHonourRotationAndScaleToNothingCoversNothing) {
    Screen(1000, 1000);
    auto* canvas = PixelCanvas();
    auto& diamond = RectTransform::Of(*Make("Diamond", canvas));
    diamond.sizeDelta = {100, 100};
    diamond.rotation = 45;
    // No frame runs in this test, so layout is called by hand after each change before points are
    // tested.
    Ui().Layout();
    EXPECT_TRUE(diamond.ContainsScreenPoint({500, 565}));    // inside the tip (half diagonal ~70.7)
    EXPECT_FALSE(diamond.ContainsScreenPoint({560, 560}));   // a corner of the unturned square
    // The box shrinks to a single point at (500, 500), and even that point must not count as a
    // hit.
    diamond.scale = {0, 0};
    Ui().Layout();
    EXPECT_FALSE(diamond.ContainsScreenPoint({500, 500}));
}

TEST_F(UiLayout, SetWidthAndHeightKeepTheAnchors) {
    Screen(1000, 800);
    auto* canvas = PixelCanvas();
    auto& rt = RectTransform::Of(*Make("Bar", canvas));
    rt.anchorMin = {0.25f, 0};
    rt.anchorMax = {0.75f, 1};
    Ui().Layout();
    // The anchors span 500 by 800 pixels here, so with the anchors kept, 300 by 200 needs a
    // sizeDelta of -200 by -600.
    rt.SetWidth(300);
    rt.SetHeight(200);
    EXPECT_FLOAT_EQ(rt.anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(rt.anchorMax.y, 1);
    Rect r = RectAt("Canvas/Bar");
    EXPECT_FLOAT_EQ(r.width, 300);
    EXPECT_FLOAT_EQ(r.height, 200);
}

TEST_F(UiLayout, SafeAreaFitsTheDevicesSafeRectangleAndFollowsItsChanges) {
    Screen(1080, 2340);
    Platform::SetSafeArea({0, 100, 1080, 2100});
    auto* c = Make("Canvas")->AddComponent<Canvas>();
    c->referenceResolution = {1080, 1920};
    Make("Safe", &c->gameObject())->AddComponent<SafeArea>();
    ExpectRect(RectAt("Canvas/Safe"), {0, 100, 1080, 2100});
    // Nothing is called on the component between this change and the check, so it has to notice
    // the new rectangle itself.
    Platform::SetSafeArea({40, 0, 1000, 2300});
    ExpectRect(RectAt("Canvas/Safe"), {40, 0, 1000, 2300});
}

TEST_F(UiLayout, PerFrameLayoutPicksUpChangesWithoutBeingAsked) {
    Screen(1000, 1000);
    auto* canvas = PixelCanvas();
    auto* box = Box("Box", canvas, {0, 0, 10, 10});
    Frames(1);
    RectTransform::Of(*box).anchoredPosition = {300, 200};
    Frames(1);
    // ScreenRect is read straight from the transform with no Layout call, so the second frame must
    // have moved the box.
    EXPECT_EQ(RectTransform::Of(*box).ScreenRect(), (Rect{300, 200, 10, 10}));
}

TEST_F(UiLayout, WorldSpaceCanvasLiesOnItsObjectsPlaneInMetres) {
    auto* o = Make("Sign");
    auto* c = o->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    c->worldSize = {2, 1};
    c->unitsPerMetre = 100;
    o->transform().SetLocalPosition({5, 3, 0});
    auto* label = Make("Price", o);
    label->AddComponent<Image>();
    auto& rt = RectTransform::Of(*label);
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {50, 20};
    // The origin is the canvas's centre: 2 by 1 metres at 100 units per metre is 200 by 100 units,
    // starting at (-100, -50). The label hangs from the upper-right corner (100, 50), so it starts
    // at (50, 30).
    ExpectRect(RectAt("Sign"), {-100, -50, 200, 100});
    ExpectRect(RectAt("Sign/Price"), {50, 30, 50, 20});
    auto corners = rt.WorldCorners();
    EXPECT_NEAR(corners[2].x, 6, 1e-4);     // upper-right: the canvas's right edge, 1 m from the centre
    EXPECT_NEAR(corners[2].y, 3.5f, 1e-4);
    o->transform().SetEulerAngles({0, 180, 0});   // turned round: right becomes -x
    // The half turn about the object's position at x = 5 takes the corner from 5 + 1 to 5 - 1.
    EXPECT_NEAR(rt.WorldCorners()[2].x, 4, 1e-4);
    Ui().Layout();
    // In canvas units this point is the middle of the label, so a raycast that ignored the render
    // mode would find it.
    EXPECT_EQ(Ui().Raycast({75, 40}), nullptr);   // world-space widgets take no screen pointer
}

// Headless, the frame's pass is left for the first read, screen and world space alike; a front
// end reading the draw list every frame gets every canvas each frame.
TEST_F(UiLayout, CanvasesAreLaidOutWhenReadOrDrawn) {
    Screen(1000, 1000);
    auto* screen = PixelCanvas();
    auto* hud = Box("Hud", screen, {0, 0, 10, 10});
    auto* sign = Make("Sign");
    auto* c = sign->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    c->worldSize = {2, 1};
    auto* price = Box("Price", sign, {0, 0, 50, 20});
    price->AddComponent<Image>();
    Frames(1);
    RectTransform::Of(*price).anchoredPosition = {30, 10};
    RectTransform::Of(*hud).anchoredPosition = {7, 8};
    Frames(1);
    ASSERT_TRUE(Ui().Pending());
    ExpectRect(RectTransform::Of(*price).ScreenRect(), {-70, -40, 50, 20});   // read: laid out now
    EXPECT_FALSE(Ui().Pending());
    EXPECT_EQ(RectTransform::Of(*hud).ScreenRect(), (Rect{7, 8, 10, 10}));

    // Drawn every frame: nothing is left pending, and the draw list holds the sign.
    ASSERT_EQ(Ui().DrawList().size(), 1u);
    RectTransform::Of(*price).anchoredPosition = {0, 0};
    Frames(1);
    EXPECT_FALSE(Ui().Pending());
    ExpectRect(Ui().DrawList()[0].rect->ScreenRect(), {-100, -50, 50, 20});
}

// Drawn every frame, the frame's pass places what shows; a hidden panel's boxes are placed when
// one is read, as of the changes made while it was hidden, and it draws where it was moved to
// once shown, with a panel below a disabled nested canvas alike.
TEST_F(UiLayout, HiddenSubtreesArePlacedWhenRead) {
    Screen(1000, 1000);
    auto* canvas = PixelCanvas();
    auto* panel = ImageBox("Panel", canvas, {100, 100, 200, 200});
    auto* button = ImageBox("Button", &panel->gameObject(), {10, 10, 50, 20});
    auto* nested = Make("Nested", canvas)->AddComponent<Canvas>();   // a 100 x 100 box in the middle
    auto* sign = ImageBox("Sign", &nested->gameObject(), {0, 0, 30, 30});
    panel->gameObject().SetActive(false);
    nested->SetEnabled(false);
    Ui().DrawList();
    Frames(1);
    RectTransform::Of(button->gameObject()).anchoredPosition = {20, 30};
    RectTransform::Of(sign->gameObject()).anchoredPosition = {5, 6};
    Ui().DrawList();
    Frames(1);
    EXPECT_TRUE(Ui().DrawList().empty());
    EXPECT_EQ(RectTransform::Of(button->gameObject()).ScreenRect(), (Rect{120, 130, 50, 20}));
    EXPECT_EQ(RectTransform::Of(sign->gameObject()).ScreenRect(), (Rect{455, 456, 30, 30}));

    RectTransform::Of(button->gameObject()).anchoredPosition = {40, 50};
    panel->gameObject().SetActive(true);
    Frames(1);
    ASSERT_EQ(Ui().DrawList().size(), 2u);
    EXPECT_EQ(Ui().DrawList()[1].rect->ScreenRect(), (Rect{140, 150, 50, 20}));
}

// Each object's widget parts are found again when its own components change, however many
// other objects gained or lost components meanwhile.
TEST_F(UiLayout, AnObjectsPartsFollowItsOwnComponents) {
    Screen(1000, 1000);
    auto* canvas = PixelCanvas();
    auto* panel = Box("Panel", canvas, {0, 0, 100, 100});
    auto* other = ImageBox("Other", canvas, {0, 0, 10, 10});
    auto names = [this] {
        std::vector<std::string> found;
        for (auto& item : Ui().DrawList()) found.push_back(item.graphic ? item.graphic->name() : "(gone)");
        return found;
    };
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Other"}));
    auto* image = panel->AddComponent<Image>();
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Panel", "Other"}));
    Destroy(image);
    Destroy(&other->gameObject());
    Frames(2);   // gone at the end of the first frame, after its pass
    EXPECT_TRUE(names().empty());
    ImageBox("Again", canvas, {0, 0, 10, 10});   // perhaps where the destroyed object lived
    Frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Again"}));
}
