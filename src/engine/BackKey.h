#pragma once
// The device's back key (Escape or Backspace on the desktop). The front end, or a test, reports
// each release; a release reads as such for the whole of the next frame (or, reported during a
// frame, for the rest of that frame), then no longer. Nothing is queued: two releases before one
// frame read as one.
#include <cstdint>

namespace engine {

class BackKey {
public:
    static void Release();       // the key went up
    static bool WasReleased();   // it went up for this frame
};

}  // namespace engine
