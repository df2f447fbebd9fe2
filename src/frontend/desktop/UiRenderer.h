#pragma once
// Draws the UI widget trees in the UI system's draw order through a UiPainter: images as their
// shape (a plain rectangle, or the built-in sprites "Rounded" and "Round"), filled ones cut
// horizontally or vertically, swept round ones as a ring), a held button darker; labels as text in
// their rectangles; scroll lists clipped. Screen-space canvases map to the window; world-space ones
// (labels and rings in the inn) through the view, signs kept readable and inside the window
// (SignFit). The alpha of canvas groups comes with each item.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "frontend/desktop/UiPainter.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace frontend {

class ViewCamera;

class UiRenderer {
public:
    // Built-in sprite names, until sprites are pictures.
    static constexpr const char* RoundedSprite = "Rounded";   // corners rounded by a quarter of the shorter side, at most MaxCorner
    static constexpr float MaxCorner = 40;                    // canvas units
    static constexpr const char* RoundSprite = "Round";       // the ellipse inside the rectangle
    static constexpr float PressedShade = 0.78f;              // a held button's colour, times this
    static constexpr float RingInner = 0.62f;                 // a progress ring's inner edge, as a share of its outer
    // Screen widgets up to this share of the window (panels, buttons; not a full-screen dimmer or
    // menu) keep world signs out from under them.
    static constexpr float WidestWidget = 0.08f;

    explicit UiRenderer(UiPainter& painter) : painter(painter) {}

    // Draws world-space canvases (worldSpace true) or screen-space ones over a window `height` high.
    void Draw(int height, const ViewCamera& view, bool worldSpace);

    // The outline of an image's shape over `r` (its local space), as a convex polygon.
    static std::vector<engine::Vector2> Outline(const engine::ui::Rect& r, const std::string& sprite);

private:
    using Mapper = std::function<bool(engine::Vector2 canvasPoint, engine::Vector2& pixel)>;
    void DrawImage(const engine::ui::Image& image, engine::Color color, const Mapper& map);
    void DrawLabel(const engine::ui::Label& label, float alpha, const Mapper& map);
    bool MapAndFill(engine::Color color, const Mapper& map);   // `local` through `map`; false when off the view
    void Widgets(int height, int width);   // the screen widgets' rectangles, into `widgets`

    UiPainter& painter;
    std::vector<engine::Vector2> local, pixels;   // scratch, kept for their capacity
    std::vector<engine::ui::Rect> widgets;          // this frame's, in window pixels, y down
};

}  // namespace frontend
