/*
 * Turns pointer and key events into UI input and a walking direction. A pointer the UI has taken
 * stays with the UI; another may become the single stick pointer, whose origin and knob are kept
 * in stick. Event handlers only update this state, and Apply passes the resulting direction to the
 * scene's joystick.
 */
#include "frontend/desktop/PointerInput.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace frontend {

namespace {
// Flips y, as the UI measures from the bottom: y = 100 in a window 960 high becomes 860.
engine::Vector2 ToUi(float x, float y, int height) { return {x, static_cast<float>(height) - y}; }
}  // namespace

void PointerInput::SetScreen(int w, int h) {
    // A size of at least 1 keeps the stick radius above zero, which Direction divides by.
    width = std::max(1, w);
    height = std::max(1, h);
}

float PointerInput::Radius() const { return StickRadiusShare * static_cast<float>(std::min(width, height)); }

void PointerInput::PointerDown(int id, float x, float y) {
    if (engine::ui::UiSystem::Instance().PointerDown(id, ToUi(x, y, height))) return;
    // A second pointer cannot take over the stick. At height 960, presses above y = 320 are
    // ignored.
    if (stickPointer || y < static_cast<float>(height) * (1 - StickArea)) return;
    stickPointer = id;
    // The radius is fixed at the press, so a resize during the drag does not change the stick's
    // scale.
    stick = {true, {x, y}, {x, y}, Radius()};
}

void PointerInput::PointerMove(int id, float x, float y) {
    auto& ui = engine::ui::UiSystem::Instance();
    if (ui.IsPointerTaken(id)) {
        ui.PointerDrag(id, ToUi(x, y, height));
        return;
    }
    if (stickPointer != id) return;
    engine::Vector2 d{x - stick.origin.x, y - stick.origin.y};
    const float m = d.Magnitude();
    // Shortens the drag but keeps its direction: with radius 64.8, a drag of (100, 0) becomes
    // (64.8, 0).
    if (m > stick.radius && m > 0) d = d * (stick.radius / m);
    stick.knob = stick.origin + d;
}

void PointerInput::PointerUp(int id, float x, float y) {
    auto& ui = engine::ui::UiSystem::Instance();
    if (ui.IsPointerTaken(id)) {
        ui.PointerUp(id, ToUi(x, y, height));
        return;
    }
    if (stickPointer != id) return;
    stickPointer.reset();
    stick.visible = false;
}

void PointerInput::CancelAll() {
    auto& ui = engine::ui::UiSystem::Instance();
    for (int id = 0; id < 16; ++id)
        if (ui.IsPointerTaken(id)) ui.CancelPointer(id);
    stickPointer.reset();
    stick.visible = false;
    // Clears the key direction as well, so walking does not continue until SetKeys reports a key
    // again.
    keys = {};
}

void PointerInput::SetKeys(bool left, bool right, bool up, bool down) {
    // Opposite keys cancel out to 0.
    keys = {(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
}

engine::Vector2 PointerInput::Direction() const {
    if (stickPointer) {
        // Screen y grows downwards; the stick's y is up the screen.
        return {(stick.knob.x - stick.origin.x) / stick.radius, (stick.origin.y - stick.knob.y) / stick.radius};
    }
    const float m = keys.Magnitude();
    // Scales diagonals to length 1, so (1, 1) becomes about (0.71, 0.71) and is no faster than a
    // straight walk.
    return m > 0 ? keys * (1 / m) : keys;
}

engine::FloatingJoystick* PointerInput::Joystick() {
    // Searches the scenes only when the cached reference yields nothing.
    if (auto* j = joystick.Get()) return j;
    auto& engine = engine::Engine::Instance();
    auto* found = engine.FindObjectOfType<engine::FloatingJoystick>(true);
    if (!found) found = engine.ActiveScene().CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();
    joystick = found;
    return found;
}

void PointerInput::Apply() {
    const bool hold = stickPointer.has_value() || keys.x != 0 || keys.y != 0;
    if (!hold && !applied) return;   // leave a joystick alone that something else drives
    auto* j = Joystick();
    if (hold) {
        engine::Vector2 d = Direction();
        j->SetInput(d.x, d.y);
    } else {
        j->Release();
    }
    // Remembering the hold makes Release run once, on the first frame after letting go.
    applied = hold;
}

}  // namespace frontend
