#pragma once
// How a world-space canvas comes out on screen. A sign (a canvas turned toward the camera: prices,
// names, bubbles) keeps a readable size however near or far the camera is, between MinPerMetre and
// MaxPerMetre of the window's shorter side per metre, and is moved inside the window while its
// anchor is on screen, so a close room view neither blows it up nor cuts it at the edge, and clear
// of the screen's own widgets (the cash panel, the buttons) it would slide under. A canvas lying
// along the floor (a progress ring on a zone) is drawn where it lies.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {
class Canvas;
}

namespace frontend {

class ViewCamera;

struct SignFit {
    static constexpr float MinPerMetre = 0.085f;   // of the shorter side: an overview's sign
    static constexpr float MaxPerMetre = 0.11f;    // a room view's sign is at most this large
    static constexpr float Margin = 4;             // pixels kept from the window's edge
    static constexpr float FacingCamera = 0.9f;    // |cos| between the canvas's normal and the view

    bool sign = false;
    engine::Vector2 anchor, shift;
    float scale = 1;

    // `clear`: rectangles of the screen's widgets in window pixels (y down) the sign keeps out of,
    // where it can while staying inside the window.
    static SignFit Of(const engine::ui::Canvas& canvas, const ViewCamera& view, int width, int height,
                      const std::vector<engine::ui::Rect>& clear = {});
    // A projected point of the canvas, where it is drawn.
    engine::Vector2 Apply(engine::Vector2 projected) const {
        return sign ? anchor + (projected - anchor) * scale + shift : projected;
    }
};

}  // namespace frontend
