#pragma once
// The desktop's haptics: a desk has no vibration motor, so a vibration shakes the picture for a
// moment instead: a light one by 2 pixels for 60 ms, a heavy one by 6 pixels for 150 ms; the
// selection tick of every button press is too small to show and shakes nothing. Requests are also
// counted, so that a run can say how many arrived.
#include <chrono>
#include <cstddef>

#include "engine/Haptics.h"

namespace frontend {

class ScreenShake : public engine::Haptics::Backend {
public:
    using Clock = std::chrono::steady_clock;

    void Vibrate(engine::Haptics::Kind kind) override;
    // The picture's offset now, in pixels; it alternates side every call while a shake lasts.
    void Offset(Clock::time_point now, int& dx, int& dy);
    size_t Requests() const { return requests; }

private:
    Clock::time_point until{};
    int amplitude = 0;
    int side = 1;
    size_t requests = 0;
};

}  // namespace frontend
