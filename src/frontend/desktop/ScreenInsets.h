#pragma once
// The strips at the top and bottom of the screen that a phone keeps for its notch and home bar,
// in pixels: the safe area is the screen without them. `--safe-area TOP,BOTTOM` poses as such a
// phone on the desktop.
#include <algorithm>

#include "engine/Platform.h"

namespace frontend {

struct ScreenInsets {
    int top = 0;
    int bottom = 0;

    bool operator==(const ScreenInsets&) const = default;

    // The safe rectangle of a `width` x `height` screen (origin bottom-left).
    engine::SafeRect SafeRectFor(int width, int height) const {
        const int t = std::clamp(top, 0, height), b = std::clamp(bottom, 0, height - t);
        return {0, static_cast<float>(b), static_cast<float>(width), static_cast<float>(height - t - b)};
    }
    // Sizes the platform's screen and its safe area.
    void ApplyTo(int width, int height) const {
        engine::Platform::SetScreenSize(width, height);
        engine::Platform::SetSafeArea(SafeRectFor(width, height));
    }
};

}  // namespace frontend
