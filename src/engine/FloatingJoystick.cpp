#include "engine/FloatingJoystick.h"

#include "engine/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FloatingJoystick);

void FloatingJoystick::SetInput(float x, float y) {
    Vector2 v{x, y};
    const float m = v.Magnitude();
    // A hair of slack: a value read back from the stick (a replay sets what it recorded) and set
    // again is kept as it is, not scaled a second time by an ulp.
    input = m > 1 + 1e-6f ? v * (1 / m) : v;
    held = true;
}

void FloatingJoystick::Release() {
    input = {};
    held = false;
}

void FloatingJoystick::OnDisable() { Release(); }

}  // namespace engine
