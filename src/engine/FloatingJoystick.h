#pragma once
// The on-screen stick the player walks with, fed by code: pointer drags or keys on the desktop, the
// autopilot, tests. Input is a point in the unit circle, x to the right, y up the screen.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class FloatingJoystick : public Component {
public:
    void SetInput(float x, float y);          // held at (x, y), scaled back onto the unit circle if outside it
    void Release();                           // let go: back to the centre
    float Horizontal() const { return input.x; }   // -1..1
    float Vertical() const { return input.y; }     // -1..1
    Vector2 Direction() const { return input; }    // length at most 1
    bool IsHeld() const { return held; }

    void OnDisable() override;                // a hidden stick lets go

private:
    Vector2 input;
    bool held = false;
};

}  // namespace engine
