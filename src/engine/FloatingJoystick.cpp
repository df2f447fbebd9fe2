/*
 * Stores the latest stick position until it is replaced or released.
 */
#include "engine/FloatingJoystick.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FloatingJoystick);

void FloatingJoystick::SetInput(float x, float y) {
    Vector2 v{x, y};
    const float m = v.Magnitude();
    // Keeps direction, caps length: (3, 4) has length 5 and becomes (0.6, 0.8).
    input = m > 1 ? v * (1 / m) : v;
    held = true;
}

void FloatingJoystick::Release() {
    input = {};
    held = false;
}

void FloatingJoystick::OnDisable() { Release(); }

}  // namespace engine
