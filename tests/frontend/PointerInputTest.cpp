/*
 * Drives PointerInput with window-space pointer and key events and checks what reaches the UI
 * button and the scene's FloatingJoystick. Pointer and key calls are followed by Apply, after
 * which the stick is inspected. The fixture sets up one joystick and one button in a 540 by 960
 * window, so a press can land on the button, on free ground or above the stick's area. Window y
 * runs down while UI and stick y run up, which is why many coordinates are written as H minus
 * something.
 */
#include "frontend/desktop/PointerInput.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiTestWorld.h"

using frontend::PointerInput;

namespace {

constexpr int W = 540, H = 960;

class FrontendInput : public UiTestWorld {
protected:
    void SetUp() override {
        Screen(W, H);
        // The UI and the input must agree on the window size, or the flipped y coordinates would
        // miss the button.
        input.SetScreen(W, H);
        stick = Make("Stick")->AddComponent<engine::FloatingJoystick>();
        auto* canvas = PixelCanvas();
        // Lower-right corner of the window: UI rect (420, 20)-(520, 120), y up.
        ButtonBox("Buy", canvas, {420, 20, 100, 100});
    }
    engine::FloatingJoystick* stick = nullptr;
    PointerInput input;
};

}  // namespace

TEST_F(FrontendInput, APressOnAButtonClicksItAndLeavesTheStickAlone) {
    // Window y 890 is UI y 70, so the press lands in the middle of the button.
    input.PointerDown(0, 470, H - 70);
    input.PointerMove(0, 472, H - 72);
    input.Apply();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_FALSE(input.Stick().visible);
    input.PointerUp(0, 472, H - 72);
    EXPECT_EQ(events, "Buy:press Buy:release Buy:click ");
}

struct DragCase {
    const char* name;
    float dx, dy;        // window pixels from the press
    float x, y;          // expected stick input, y up
};
inline void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }


class FrontendInputDrag : public FrontendInput, public ::testing::WithParamInterface<DragCase> {};

TEST_P(FrontendInputDrag, DraggingFromAFreePressSetsTheDirection) {
    const auto& c = GetParam();
    const float r = input.Radius();
    input.PointerDown(3, 200, 700);
    // The offsets are scaled by the radius, so the cases hold for whatever size the ring has. A
    // drag of (-3, -3) is about 4.24 radii long and is cut to length 1, giving -0.70711 across
    // and, with y flipped, 0.70711 up.
    input.PointerMove(3, 200 + c.dx * r, 700 + c.dy * r);
    input.Apply();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_NEAR(stick->Horizontal(), c.x, 1e-3);
    EXPECT_NEAR(stick->Vertical(), c.y, 1e-3);
    ASSERT_TRUE(input.Stick().visible);
    EXPECT_FLOAT_EQ(input.Stick().origin.x, 200);
    // The knob never leaves the stick's ring.
    const auto d = input.Stick().knob - input.Stick().origin;
    EXPECT_LE(d.Magnitude(), r + 1e-3f);
    // The release point is far from the press, which must not matter: letting go centres the stick
    // wherever it happens.
    input.PointerUp(3, 0, 0);
    input.Apply();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), engine::Vector2{});
    EXPECT_FALSE(input.Stick().visible);
}

INSTANTIATE_TEST_SUITE_P(Drags, FrontendInputDrag,
                         ::testing::Values(DragCase{"HalfRight", 0.5f, 0, 0.5f, 0},
                                           DragCase{"UpTheScreenIsUp", 0, -0.8f, 0, 0.8f},
                                           DragCase{"FarDownClamps", 0, 3, 0, -1},
                                           DragCase{"FarDiagonalClamps", -3, -3, -0.70711f, 0.70711f},
                                           DragCase{"NoMoveIsHeldAtCentre", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontendInput, APressHighOnTheScreenStartsNoStick) {
    // Five pixels above the upper edge of the stick's area, which takes up the lower StickArea
    // fraction of the window.
    input.PointerDown(0, 270, H * (1 - PointerInput::StickArea) - 5);
    input.PointerMove(0, 370, 100);
    input.Apply();
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(FrontendInput, ASecondFingerDoesNotTakeOverTheStick) {
    input.PointerDown(1, 200, 700);
    input.PointerDown(2, 300, 800);
    // Pointer 1 owns the stick and has not moved, so this drag must leave Horizontal at zero.
    // Lifting pointer 2 must not release the stick either.
    input.PointerMove(2, 400, 800);
    input.Apply();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
    input.PointerUp(2, 400, 800);
    input.Apply();
    EXPECT_TRUE(stick->IsHeld());
}

TEST_F(FrontendInput, KeysDriveTheStickUntilAPointerTakesIt) {
    // The first and third flags mean left and up. Together they give a diagonal of length 1, not 1
    // on each axis.
    input.SetKeys(true, false, true, false);
    input.Apply();
    EXPECT_NEAR(stick->Horizontal(), -0.70711f, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 0.70711f, 1e-4);
    input.PointerDown(0, 200, 700);
    input.PointerMove(0, 200 + input.Radius(), 700);
    input.Apply();
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
    // The keys are still down, so the stick goes back to them without another SetKeys call.
    input.PointerUp(0, 0, 0);
    input.Apply();
    EXPECT_NEAR(stick->Horizontal(), -0.70711f, 1e-4);
    input.SetKeys(false, false, false, false);
    input.Apply();
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(FrontendInput, OpposedKeysCancel) {
    input.SetKeys(true, true, false, false);
    input.Apply();
    EXPECT_EQ(stick->Direction(), engine::Vector2{});
}

TEST_F(FrontendInput, IdleInputLeavesAStickSomethingElseDrives) {
    // With no pointer or key down, Apply must not write a zero over this value.
    stick->SetInput(0.3f, 0.4f);   // the autopilot, say
    input.Apply();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
}

TEST_F(FrontendInput, UsesTheScenesJoystickEvenWhenInactive) {
    stick->gameObject().SetActive(false);
    EXPECT_EQ(input.Joystick(), stick);
    EXPECT_EQ(World().FindObjectsOfType<engine::FloatingJoystick>(true).size(), 1u);
}

TEST_F(FrontendInput, MakesAJoystickWhenTheSceneHasNone) {
    // Removes the joystick at once, so Apply finds none. The fixture's stick pointer must not be
    // used after this.
    World().DestroyImmediate(&stick->gameObject());
    input.PointerDown(0, 200, 700);
    input.PointerMove(0, 230, 700);
    input.Apply();
    auto all = World().FindObjectsOfType<engine::FloatingJoystick>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_GT(all[0]->Horizontal(), 0);
}

TEST_F(FrontendInput, LosingFocusLetsGoOfButtonsAndStick) {
    // One pointer holds the button and the other the stick, so CancelAll has to let go of both.
    // The button gets a release but no click.
    input.PointerDown(0, 470, H - 70);
    input.PointerDown(1, 200, 700);
    input.Apply();
    input.CancelAll();
    input.Apply();
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(events, "Buy:press Buy:release ");
    EXPECT_FALSE(Ui().IsPointerTaken(0));
}
