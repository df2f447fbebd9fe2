/*
 * Checks how a FloatingJoystick limits its input and when it returns to the centre. Each test gets
 * a new stick on its own scene object, feeds it through SetInput and reads back the axes,
 * direction and held state.
 */
#include "TestWorld.h"
#include "engine/FloatingJoystick.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {
class FloatingJoysticks : public TestWorld {
protected:
    FloatingJoystick* stick = nullptr;
    void SetUp() override {
        stick = Make("Joystick")->AddComponent<FloatingJoystick>();
    }
};
}  // namespace

TEST_F(FloatingJoysticks, InputIsKeptInsideTheUnitCircleKeepingItsDirection) {
    struct Case {
        float x, y;
        float horizontal, vertical;
    };
    // Input no longer than 1 passes unchanged; longer input is divided by its length, so (3, 4) of
    // length 5 gives (0.6, 0.8).
    const Case cases[] = {
        {0, 0, 0, 0},
        {0.3f, -0.4f, 0.3f, -0.4f},
        {1, 0, 1, 0},
        {0, -5, 0, -1},
        {3, 4, 0.6f, 0.8f},
        {-1, 1, -0.70710678f, 0.70710678f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        stick->SetInput(c.x, c.y);
        EXPECT_NEAR(stick->Horizontal(), c.horizontal, 1e-6f);
        EXPECT_NEAR(stick->Vertical(), c.vertical, 1e-6f);
        EXPECT_EQ(stick->Direction(), (Vector2{stick->Horizontal(), stick->Vertical()}));
        EXPECT_LE(stick->Direction().Magnitude(), 1 + 1e-6f);
        // (0, 0) counts as held too: holding comes from SetInput, not from being off centre.
        EXPECT_TRUE(stick->IsHeld());
    }
}

TEST_F(FloatingJoysticks, ReleasingOrHidingTheStickCentresIt) {
    stick->SetInput(0.5f, 0.5f);
    stick->Release();
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    EXPECT_FALSE(stick->IsHeld());

    // Hiding alone must centre the stick, so Release is not called this time.
    stick->SetInput(-1, 0);
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_FALSE(stick->IsHeld());
}
