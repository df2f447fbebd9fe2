/*
 * Checks the up and down motion of an arrow by sampling its height at chosen times. The fixture
 * builds the arrow switched off, fills in its range, eases and durations, and then enables it,
 * which starts the motion. The tests cover the repeating cycle and a restart by switching the
 * object off and on.
 */
#include "TestWorld.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/player/Arrow.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class ArrowBob : public TestWorld {
protected:
    // An arrow starting at height 0.3 that bobs between 0 (in 0.5 s) and 1 (in 1 s).
    Arrow* MakeArrow(Ease down, Ease up) {
        auto* o = Make("arrow");
        o->transform().SetLocalPosition({2, 0.3f, 1});
        o->SetActive(false);
        auto* a = o->AddComponent<Arrow>();
        a->bottom = 0;
        a->top = 1;
        a->botEase = down;
        a->topEase = up;
        a->toBotDuration = 0.5f;
        a->toTopDuration = 1;
        o->SetActive(true);
        return a;
    }
    static float Height(const Arrow* a) { return a->transform().localPosition().y; }
};

}  // namespace

TEST_F(ArrowBob, GoesDownThenUpWithItsEasesAndRepeats) {
    Arrow* arrow = MakeArrow(Ease::OutQuad, Ease::Linear);
    struct Sample {
        float at;       // seconds since enabled
        float height;
        float tolerance;
    };
    // The cycle is down until 0.5 s, up until 1.5, down until 2 and up until 3. OutQuad at half
    // time has covered 1 - 0.5 * 0.5 = 0.75 of the way, so the first height is 0.075.
    const Sample samples[] = {
        {0.25f, 0.3f - 0.3f * 0.75f, 0.02f},   // half way in time, three quarters of the way down
        {0.5f, 0, 0.02f},
        {1.0f, 0.5f, 0.04f},
        {1.5f, 1, 0.04f},
        {1.75f, 0.25f, 0.1f},   // on the way down again, eased
        {2.0f, 0, 0.1f},
        {3.0f, 1, 0.1f},
    };
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
        Seconds(s.at - now);
        now = s.at;
        EXPECT_NEAR(Height(arrow), s.height, s.tolerance);
        EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, 2);
        EXPECT_FLOAT_EQ(arrow->transform().localPosition().z, 1);
    }
}

TEST_F(ArrowBob, EnablingAgainStartsOneFreshBob) {
    Arrow* arrow = MakeArrow(Ease::Linear, Ease::Linear);
    Seconds(0.25f);
    for (int i = 0; i < 3; ++i) {
        arrow->gameObject().SetActive(false);
        arrow->gameObject().SetActive(true);
    }
    // About 0.15, half way down from 0.3. The new bob takes its full 0.5 s from here, so 0.25 s
    // later it is near 0.075.
    const float from = Height(arrow);
    Seconds(0.25f);
    EXPECT_NEAR(Height(arrow), from / 2, 0.02f);   // one bob, from where it stood
    Seconds(0.25f);
    EXPECT_NEAR(Height(arrow), 0, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(Height(arrow), 0.5f, 0.04f);
}
