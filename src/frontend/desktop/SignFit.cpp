/*
 * Works out how a world-space canvas should be scaled and shifted on screen so that it stays
 * legible, inside the window and clear of given widgets. It measures the canvas's projected size
 * at its anchor, clamps that to a share of the window's short side, then moves the scaled bounding
 * box. Each early return hands back what has been settled so far, so a result can carry a scale
 * without a shift.
 */
#include "frontend/desktop/SignFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "frontend/desktop/ViewCamera.h"

namespace frontend {

using engine::Vector2;
using engine::Vector3;

SignFit SignFit::Of(const engine::ui::Canvas& canvas, const ViewCamera& view, int width, int height,
                    const std::vector<engine::ui::Rect>& clear) {
    SignFit fit;
    const Vector3 normal = canvas.transform().TransformDirection(Vector3::Forward()).Normalized();
    // The dot product nears 0 when the canvas is seen edge-on; the absolute value accepts it from
    // either side.
    if (std::fabs(Vector3::Dot(normal, view.Forward())) < FacingCamera) return fit;
    Vector2 up;
    const float perMetre = canvas.unitsPerMetre > 0 ? canvas.unitsPerMetre : 1.0f;
    // The second point lies one metre up the canvas, so its distance from the anchor on screen is
    // the pixels per metre there.
    if (!view.Project(canvas.WorldPoint({0, 0}), fit.anchor) || !view.Project(canvas.WorldPoint({0, perMetre}), up))
        return fit;
    const float pixelsPerMetre = std::hypot(up.x - fit.anchor.x, up.y - fit.anchor.y);
    if (pixelsPerMetre < 1e-3f) return fit;
    const float shortSide = static_cast<float>(std::min(width, height));
    fit.sign = true;
    // A sign measuring 25 pixels per metre against a lower bound of 50 gets scale 2; one already
    // within the bounds gets exactly 1.
    fit.scale = std::clamp(pixelsPerMetre, MinPerMetre * shortSide, MaxPerMetre * shortSide) / pixelsPerMetre;

    // Inside the window while its anchor is.
    if (fit.anchor.x < 0 || fit.anchor.y < 0 || fit.anchor.x > width || fit.anchor.y > height) return fit;
    const Vector2 half = canvas.CanvasSize() * 0.5f;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{-half.x, -half.y}, Vector2{-half.x, half.y}, Vector2{half.x, half.y}, Vector2{half.x, -half.y}}) {
        Vector2 p;
        if (!view.Project(canvas.WorldPoint(corner), p)) return fit;
        // Corners are scaled about the anchor, which therefore stays in place until the shift is
        // added.
        p = fit.anchor + (p - fit.anchor) * fit.scale;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    auto inside = [](float lo, float hi, float limit) {
        // With a limit of 800, a span from -50 to 950 moves by -50 and overhangs by 100 on both
        // sides.
        if (hi - lo > limit - 2 * Margin) return (limit - lo - hi) * 0.5f;   // wider than the window: centred
        if (lo < Margin) return Margin - lo;
        if (hi > limit - Margin) return limit - Margin - hi;
        return 0.0f;
    };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    fit.shift = {inside(x0, x1, w), inside(y0, y1, h)};

    // Out from under each widget it overlaps, by the shortest way that stays inside the window.
    for (const engine::ui::Rect& widget : clear) {
        // The box is recomputed for each widget, so it includes the shifts made for earlier ones.
        const float l = x0 + fit.shift.x, r = x1 + fit.shift.x, t = y0 + fit.shift.y, b = y1 + fit.shift.y;
        if (r <= widget.xMin() || l >= widget.xMax() || b <= widget.yMin() || t >= widget.yMax()) continue;
        // Left, right, up and down, each ending a Margin away from the widget. A sign spanning 100
        // to 300 against a widget spanning 250 to 400 needs 50 + Margin to the left but 300 +
        // Margin to the right.
        const Vector2 ways[4] = {{widget.xMin() - Margin - r, 0}, {widget.xMax() + Margin - l, 0},
                                 {0, widget.yMin() - Margin - b}, {0, widget.yMax() + Margin - t}};
        const Vector2* best = nullptr;
        for (const Vector2& way : ways) {
            const bool fits = l + way.x >= 0 && r + way.x <= w && t + way.y >= 0 && b + way.y <= h;
            if (fits && (!best || way.Magnitude() < best->Magnitude())) best = &way;
        }
        // When none of the four ways keeps the sign in the window, it stays where it overlaps.
        if (best) fit.shift = fit.shift + *best;
    }
    return fit;
}

}  // namespace frontend
