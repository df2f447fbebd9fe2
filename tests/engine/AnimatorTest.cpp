/*
 * Checks the animator as a record of state names and start times, with no animation to look at.
 * Play sets the state of a layer, and StateTime measures from that start in game time, so the
 * tests move the clock and compare.
 */
#include "TestWorld.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {
class Animators : public TestWorld {
protected:
    Animator* animator = nullptr;
    void SetUp() override {
        animator = Make("Guest")->AddComponent<Animator>();
    }
};
}  // namespace

TEST_F(Animators, PlayRecordsTheStateAndItsStartInGameTime) {
    EXPECT_EQ(animator->CurrentState(), "");
    EXPECT_EQ(animator->StateTime(), 0);
    Seconds(1);
    animator->Play("Walk");
    EXPECT_EQ(animator->CurrentState(), "Walk");
    EXPECT_DOUBLE_EQ(animator->StateStartTime(), Time::time());
    Seconds(0.5f);
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);

    Time::SetTimeScale(0);   // game time stands still, and so does the state's clock
    Seconds(2);
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
    Time::SetTimeScale(1);

    // Asking for the running state must not restart its clock; the time stays 0.5. A different
    // state starts again from 0.
    animator->Play("Walk");   // already playing: keeps going
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
    animator->Play("Idle");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(animator->StateTime(), 0);
}

TEST_F(Animators, LayersKeepTheirOwnStateAndClock) {
    animator->Play("Walk");
    Seconds(1);
    animator->Play("Carry", 1);
    Seconds(0.25f);
    EXPECT_EQ(animator->CurrentState(0), "Walk");
    EXPECT_EQ(animator->CurrentState(1), "Carry");
    // Starting layer 1 leaves layer 0 running: 1 + 0.25 seconds against 0.25.
    EXPECT_NEAR(animator->StateTime(0), 1.25f, 1e-4f);
    EXPECT_NEAR(animator->StateTime(1), 0.25f, 1e-4f);
    EXPECT_EQ(animator->CurrentState(2), "");
}

TEST_F(Animators, TheDefaultStatePlaysWhenFirstEnabledAndFloatsDefaultToZero) {
    auto* o = Make("Cleaner");
    // Deactivated first, so that defaultState can be set before the component is enabled.
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->defaultState = "Idle";
    EXPECT_EQ(a->CurrentState(), "");
    o->SetActive(true);
    EXPECT_EQ(a->CurrentState(), "Idle");

    EXPECT_EQ(a->GetFloat("Speed"), 0);
    a->SetFloat("Speed", 1.5f);
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
}
