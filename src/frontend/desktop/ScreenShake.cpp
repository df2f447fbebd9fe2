/*
 * Vibrate turns a request into an amplitude and an end time, and Offset reads both to displace the
 * picture until that time passes.
 */
#include "frontend/desktop/ScreenShake.h"

namespace frontend {

void ScreenShake::Vibrate(engine::Haptics::Kind kind) {
    ++requests;
    const auto now = Clock::now();
    int pixels = 0;
    std::chrono::milliseconds length{0};
    switch (kind) {
    case engine::Haptics::Kind::Light: pixels = 2, length = std::chrono::milliseconds(60); break;
    case engine::Haptics::Kind::Heavy: pixels = 6, length = std::chrono::milliseconds(150); break;
    case engine::Haptics::Kind::Selection: return;
    }
    // A stronger shake is not cut short by a lighter one.
    if (now < until && amplitude > pixels) return;
    amplitude = pixels;
    until = now + length;
}

void ScreenShake::Offset(Clock::time_point now, int& dx, int& dy) {
    dx = dy = 0;
    if (now >= until) return;
    // Flipping first makes a heavy shake start at (-6, 3), then go to (6, -3), and so on.
    side = -side;
    dx = side * amplitude;
    dy = -side * amplitude / 2;
}

}  // namespace frontend
