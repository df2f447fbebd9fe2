#pragma once
// Phone-style input on the desktop. A press goes to the UI first (through its hit test); a press
// no widget takes in the lower part of the screen starts the floating joystick where it landed,
// dragging sets its direction (the knob clamped to the stick's radius) and letting go stops it.
// WASD and the arrow keys drive the same joystick while no pointer holds it.
// Positions are window pixels with the origin at the top-left.
#include <optional>

#include "engine/FloatingJoystick.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace frontend {

class PointerInput {
public:
    static constexpr float StickArea = 2.0f / 3.0f;   // share of the screen, from the bottom, that starts the stick
    static constexpr float StickRadiusShare = 0.12f;  // of the shorter side

    struct StickView {
        bool visible = false;
        engine::Vector2 origin;   // where the press landed
        engine::Vector2 knob;     // clamped to `radius` from the origin
        float radius = 0;
    };

    void SetScreen(int width, int height);
    void PointerDown(int pointerId, float x, float y);
    void PointerMove(int pointerId, float x, float y);
    void PointerUp(int pointerId, float x, float y);
    void CancelAll();                                         // focus lost: let go of everything
    void SetKeys(bool left, bool right, bool up, bool down);

    // Writes the held direction onto the scene's joystick; call once a frame before stepping.
    void Apply();
    // The scene's joystick (inactive ones included); one is made in the active scene when it has none.
    engine::FloatingJoystick* Joystick();
    const StickView& Stick() const { return stick; }
    float Radius() const;

private:
    engine::Vector2 Direction() const;
    int width = 540, height = 960;
    std::optional<int> stickPointer;
    StickView stick;
    engine::Vector2 keys;
    bool applied = false;   // the last Apply held the joystick
    engine::Ref<engine::FloatingJoystick> joystick;
};

}  // namespace frontend
