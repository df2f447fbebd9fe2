// The desktop's haptics: a vibration shakes the picture for a moment, by its strength; a stronger
// shake is not cut short by a lighter one; the selection tick shakes nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/desktop/ScreenShake.h"

namespace {

using frontend::ScreenShake;
using Kind = engine::Haptics::Kind;
using std::chrono::milliseconds;

int Amplitude(ScreenShake& shake, ScreenShake::Clock::time_point at) {
    int dx = 0, dy = 0;
    shake.Offset(at, dx, dy);
    return std::abs(dx);
}

TEST(ScreenShake, AVibrationShakesThePictureForAMomentByItsStrength) {
    ScreenShake shake;
    auto now = ScreenShake::Clock::now();
    shake.Vibrate(Kind::Selection);
    EXPECT_EQ(Amplitude(shake, now), 0) << "the tick of a button shakes nothing";
    shake.Vibrate(Kind::Light);
    now = ScreenShake::Clock::now();
    EXPECT_EQ(Amplitude(shake, now), 2);
    EXPECT_EQ(Amplitude(shake, now + milliseconds(100)), 0) << "over after 60 ms";
    shake.Vibrate(Kind::Heavy);
    shake.Vibrate(Kind::Light);
    now = ScreenShake::Clock::now();
    EXPECT_EQ(Amplitude(shake, now), 6) << "a light one does not cut a heavy one short";
    EXPECT_EQ(Amplitude(shake, now + milliseconds(200)), 0);
    EXPECT_EQ(shake.Requests(), 4u);
}

}  // namespace
