#pragma once
// What the input routing delivers to. A component implementing this is found by walking up from
// the widget under the pointer; press events go to the nearest one that handles presses and is
// interactable, drags to the nearest one that handles drags.
#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    // Its own switch; canvas groups above it are checked by the routing as well.
    virtual bool IsInteractable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}      // to the press handler, wherever the pointer is
    virtual void OnPointerClick(const PointerEvent&) {}   // released over the handler that took the press
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine::ui
