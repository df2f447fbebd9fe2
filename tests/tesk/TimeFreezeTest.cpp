// Game time held still by reasons: frozen while any holds, back to the scale it had once the last
// lets go, a reason held twice let go once.
#include <gmock/gmock.h>

#include "TestWorld.h"
#include "engine/Time.h"
#include "tesk/TimeFreeze.h"

using Tesk::TimeFreeze;

namespace {
class TimeFreezes : public TestWorld {};
}  // namespace

TEST_F(TimeFreezes, HoldWhileAnyReasonDoesAndRestoreTheScaleTheyFound) {
    engine::Time::SetTimeScale(1.5f);
    TimeFreeze::Hold(TimeFreeze::Consent);
    TimeFreeze::Hold(TimeFreeze::Consent);   // held twice, counted once
    TimeFreeze::Hold(TimeFreeze::Internet);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    TimeFreeze::Release(TimeFreeze::Consent);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the internet still holds it";
    EXPECT_TRUE(TimeFreeze::HeldBy(TimeFreeze::Internet));
    EXPECT_FALSE(TimeFreeze::HeldBy(TimeFreeze::Consent));
    TimeFreeze::Release("a reason nobody held");
    EXPECT_TRUE(TimeFreeze::Frozen());
    TimeFreeze::Release(TimeFreeze::Internet);
    EXPECT_FALSE(TimeFreeze::Frozen());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    const double before = engine::Time::time();
    TimeFreeze::Hold(TimeFreeze::Internet);
    Frames(30);
    EXPECT_EQ(engine::Time::time(), before) << "no game time passes while frozen";
}
