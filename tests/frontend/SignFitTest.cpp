// How signs and the view come out on screen: a sign keeps a readable size near and far and stays
// inside the window and out from under the screen's widgets, a ring lying on the floor is drawn where it lies, and the view glides from
// one camera rig to the next instead of cutting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestWorld.h"
#include "engine/CameraRig.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "frontend/desktop/SignFit.h"
#include "frontend/desktop/ViewBlend.h"
#include "frontend/desktop/ViewCamera.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using frontend::SignFit;
using frontend::ViewCamera;

namespace {

// Checks the arithmetic that places world-space signs and the view, without drawing a picture. A
// sign's points are projected by a fixed ViewCamera, SignFit::Of works out a correction from the
// canvas, the view, the window and any widgets, and Apply moves the projected points by it; the
// tests then measure the result in pixels. The last test steps the world and asks one ViewBlend
// for the view after each step.
constexpr int Width = 540, Height = 960;

class SignFitWorld : public TestWorld {
protected:
    // A 3 m by 0.8 m sign at `at`, turned toward a camera pitched 50 degrees down (or lying flat).
    engine::ui::Canvas* Sign(Vector3 at, bool onTheFloor = false) {
        auto* o = Make("Sign");
        o->transform().SetPosition(at);
        // 50 degrees matches the pitch of the view below, so a standing sign faces the camera
        // squarely and its projected edges stay straight.
        o->transform().SetRotation(Quaternion::Euler(onTheFloor ? 90 : 50, 0, 0));
        auto* canvas = o->AddComponent<engine::ui::Canvas>();
        canvas->renderMode = engine::ui::RenderMode::WorldSpace;
        canvas->worldSize = {3, 0.8f};
        // The canvas is 300 by 80 units, hence the middles at -150 and 150 and the corners at 40
        // up and down used in the tests.
        canvas->unitsPerMetre = 100;
        return canvas;
    }
    // Pixels across the drawn sign: its left and right middles projected and fitted.
    static float DrawnWidth(const engine::ui::Canvas& canvas, const ViewCamera& view, const SignFit& fit) {
        Vector2 a, b;
        // Both ends are projected first and fitted after, the order in which Apply expects its
        // points.
        EXPECT_TRUE(view.Project(canvas.WorldPoint({-150, 0}), a) && view.Project(canvas.WorldPoint({150, 0}), b));
        a = fit.Apply(a), b = fit.Apply(b);
        return std::hypot(b.x - a.x, b.y - a.y);
    }
    const ViewCamera view{{0, 6.5f, -5.5f}, Quaternion::Euler(50, 0, 0), Width, Height};
};

TEST_F(SignFitWorld, ASignKeepsAReadableSizeNearAndFarAndStaysInsideTheWindow) {
    // The limits are shares of the window's width for each metre of sign, so 3 m on 540 pixels
    // gives 1620 times the share.
    const float least = SignFit::MinPerMetre * Width * 3, most = SignFit::MaxPerMetre * Width * 3;   // for 3 m
    struct Case {
        const char* what;
        Vector3 at;
    };
    // The first sign is about 7 m deep in the view and the second about 33 m, so plain perspective
    // would draw them nearly five times apart in size.
    for (const Case& c : {Case{"right before the camera", {0, 2, 0}}, Case{"far off", {0, 2, 40}},
                          Case{"at the window's right edge, near", {3.5f, 2, 1}}, Case{"at the left edge, far", {-9, 2, 18}}}) {
        SCOPED_TRACE(c.what);
        auto* canvas = Sign(c.at);
        const SignFit fit = SignFit::Of(*canvas, view, Width, Height);
        ASSERT_TRUE(fit.sign);
        const float width = DrawnWidth(*canvas, view, fit);
        EXPECT_GE(width, least * 0.97f);
        EXPECT_LE(width, most * 1.03f);
        Vector2 anchor;
        ASSERT_TRUE(view.Project(canvas->WorldPoint({0, 0}), anchor));
        // A sign whose own middle is off the window is not held to its sides; its size has been
        // checked by then.
        if (anchor.x < 0 || anchor.x > Width) continue;
        // Two opposite corners are enough, as the sign is not tilted on screen and they carry its
        // leftmost and rightmost points.
        for (Vector2 corner : {Vector2{-150, -40}, Vector2{150, 40}}) {
            Vector2 p;
            ASSERT_TRUE(view.Project(canvas->WorldPoint(corner), p));
            p = fit.Apply(p);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, Width);
        }
    }
}

TEST_F(SignFitWorld, ASignMovesOutFromUnderTheScreensWidgetsWhereTheWindowLetsIt) {
    auto* canvas = Sign({0, 2, 6});
    auto box = [&](const SignFit& fit) {
        Vector2 a, b;
        EXPECT_TRUE(view.Project(canvas->WorldPoint({-150, -40}), a) && view.Project(canvas->WorldPoint({150, 40}), b));
        a = fit.Apply(a), b = fit.Apply(b);
        // The smaller coordinate and the absolute difference give a proper rectangle whichever way
        // the two corners fall on screen.
        return engine::ui::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    // Where the sign goes with no widgets about; the widgets below are laid against this place.
    const engine::ui::Rect free = box(SignFit::Of(*canvas, view, Width, Height));
    ASSERT_GT(free.width, 0);
    const Vector2 c = free.center();
    struct Case {
        const char* what;
        engine::ui::Rect widget;
    };
    // Each widget cuts into the free place, by 15, 40 and 10 pixels in turn, so a sign that did
    // not move would fail.
    for (const Case& k : {Case{"a panel over its top", {c.x - 60, free.yMin() - 30, 120, 45}},
                          Case{"a button over its left end", {free.xMin() - 20, c.y - 10, 60, 50}},
                          Case{"a bar across the window over its bottom", {0, free.yMax() - 10, Width, 40}}}) {
        SCOPED_TRACE(k.what);
        const engine::ui::Rect drawn = box(SignFit::Of(*canvas, view, Width, Height, {k.widget}));
        // Strict comparisons: a sign that just touches a widget's edge does not overlap it.
        const bool overlaps = drawn.xMax() > k.widget.xMin() && drawn.xMin() < k.widget.xMax() &&
                              drawn.yMax() > k.widget.yMin() && drawn.yMin() < k.widget.yMax();
        EXPECT_FALSE(overlaps);
        EXPECT_GE(drawn.xMin(), 0);
        EXPECT_LE(drawn.xMax(), Width);
        EXPECT_LE(std::hypot(drawn.center().x - c.x, drawn.center().y - c.y), 120) << "moved no further than it has to";
    }
    // Covered everywhere, it stays where it was.
    const engine::ui::Rect drawn = box(SignFit::Of(*canvas, view, Width, Height, {{0, 0, Width, Height}}));
    EXPECT_FLOAT_EQ(drawn.x, free.x);
    EXPECT_FLOAT_EQ(drawn.y, free.y);
}

TEST_F(SignFitWorld, ARingLyingOnTheFloorIsDrawnWhereItLies) {
    auto* ring = Sign({0, 0.05f, 2}, true);
    const SignFit fit = SignFit::Of(*ring, view, Width, Height);
    EXPECT_FALSE(fit.sign);
    // For a canvas that is not fitted, Apply hands the point back as it came; the numbers are
    // arbitrary.
    EXPECT_FLOAT_EQ(fit.Apply({123, 456}).x, 123);
}

TEST_F(SignFitWorld, TheViewGlidesFromOneRigToTheNext) {
    auto* first = Make("First")->AddComponent<engine::CameraRig>();
    first->transform().SetPosition({0, 10, -10});
    first->rotation = {50, 0, 0};
    Frames(1);
    // The same object is kept to the end, since it has to remember the view it is leaving.
    frontend::ViewBlend blend;
    // With no earlier view to glide from, the first call gives the rig's own place at once.
    EXPECT_NEAR(blend.Next(Width, Height).Eye().z, -10, 1e-3);

    auto* second = Make("Second")->AddComponent<engine::CameraRig>();
    second->transform().SetPosition({4, 6, -4});
    second->rotation = {50, -45, 0};
    second->Snap();
    float last = -10;
    // A check falls at t + 0.1 s, so the condition keeps the last one inside the blend, where the
    // view must have moved on from the step before and still be short of the second rig.
    for (float t = 0; t < frontend::ViewBlend::BlendSeconds - 0.1f; t += 0.1f) {
        Frames(6);   // a tenth of a second
        const ViewCamera now = blend.Next(Width, Height);
        EXPECT_GT(now.Eye().z, last) << "moving on at " << t << " s";
        EXPECT_LT(now.Eye().z, -4) << "not there yet at " << t << " s";
        last = now.Eye().z;
    }
    // Another 0.2 s, enough to carry the blend past its end wherever the loop stopped.
    Frames(12);
    const ViewCamera settled = blend.Next(Width, Height);
    EXPECT_NEAR(settled.Eye().z, -4, 1e-3);
    // The dot product of two unit vectors is 1 when they point the same way; this tolerance allows
    // less than one degree between them.
    EXPECT_NEAR(Vector3::Dot(settled.Forward(), second->transform().rotation() * Vector3::Forward()), 1, 1e-4);
}

}  // namespace
