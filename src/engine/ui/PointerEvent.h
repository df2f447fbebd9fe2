#pragma once
// One pointer event as a handler sees it; positions in screen pixels, origin bottom-left, y up.
#include "engine/Math.h"

namespace engine::ui {

struct PointerEvent {
    int pointerId = 0;
    Vector2 position;        // where the pointer is now
    Vector2 pressPosition;   // where it went down
    Vector2 delta;           // movement since the last event delivered to the drag handler
};

}  // namespace engine::ui
