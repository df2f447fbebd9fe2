// The transport booster's clock: its ring empties over the ride, a second booster lengthens the
// ride without a second count-down, and at the end the clock hides and keeps its small rest.
#include "TestWorld.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/BoosterClock.h"
#include "game/ui/IngamePanel.h"

using namespace engine;
using Halvane::Brumalo::BoosterClock;

namespace {

class Clock : public TestWorld {
protected:
    void SetUp() override {
        panel = Make("Ingame")->AddComponent<Halvane::Brumalo::IngamePanel>();
        auto* object = Make("Clock", &panel->gameObject());
        object->SetActive(false);
        clock = object->AddComponent<BoosterClock>();
        ring = Make("Ring", object)->AddComponent<ui::Image>();
        clock->timeImage = ring;
        panel->boosterClock = clock;
    }
    static constexpr float Step = 0.02f;
    Halvane::Brumalo::IngamePanel* panel = nullptr;
    BoosterClock* clock = nullptr;
    ui::Image* ring = nullptr;
};

TEST_F(Clock, TheRingEmptiesOverTheRideAndTheClockHidesAtItsEnd) {
    panel->ShowClock(10);
    EXPECT_TRUE(clock->gameObject().activeSelf());
    Seconds(5, Step);
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.01f);
    panel->ShowClock(10);   // a second booster while riding
    EXPECT_FLOAT_EQ(clock->usingTime, 20);
    Seconds(5, Step);
    EXPECT_NEAR(clock->remainTime, 10, 0.05f) << "one count-down, not two";
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.01f);
    Seconds(10.1f, Step);
    EXPECT_FALSE(clock->gameObject().activeSelf());
    EXPECT_EQ(clock->usingTime, 0);
    EXPECT_LE(clock->remainTime, 0) << "the rest is kept";
    EXPECT_GT(clock->remainTime, -0.05f);

    panel->ShowClock(4);
    EXPECT_LT(clock->remainTime, 4) << "the next ride absorbs the rest";
    clock->StopCounting();
    const float left = clock->remainTime;
    Seconds(1, Step);
    EXPECT_EQ(clock->remainTime, left) << "stopped";
}

}  // namespace
