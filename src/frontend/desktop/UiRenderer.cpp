/*
 * Turns the UI system's draw list into polygons, text boxes and clip rectangles in window pixels,
 * with world canvases and screen canvases drawn by separate calls. Draw builds a mapper from a
 * widget's local space to pixels, and DrawImage and DrawLabel place points only through it, so
 * neither needs to know which kind of canvas it serves. A world pass first measures the screen
 * widgets, because the sign fits are computed from them. Shapes go through two shared buffers,
 * filled in local space and then mapped, so one polygon must be painted before the next is built.
 */
#include "frontend/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/desktop/SignFit.h"
#include "frontend/desktop/ViewCamera.h"

namespace frontend {

using engine::Vector2;
using engine::ui::Rect;

namespace {

constexpr int CornerSteps = 6;
constexpr int EllipseSteps = 48;

bool IsRound(const std::string& sprite) { return sprite == UiRenderer::RoundSprite; }

// Where the ray from the middle of `r` at angle `a` leaves the shape.
Vector2 Boundary(const Rect& r, float a, bool round) {
    const Vector2 c = r.center();
    const float hx = r.width * 0.5f, hy = r.height * 0.5f, dx = std::cos(a), dy = std::sin(a);
    if (round) return {c.x + dx * hx, c.y + dy * hy};
    const float t = std::min(std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::vector<Vector2> UiRenderer::Outline(const Rect& r, const std::string& sprite) {
    std::vector<Vector2> out;
    if (IsRound(sprite)) {
        for (int i = 0; i < EllipseSteps; ++i) out.push_back(Boundary(r, 2 * engine::Pi * i / EllipseSteps, true));
        return out;
    }
    // A 100 by 40 box gets corners of 10; a 400 by 200 one would get 50 and is held at 40. A
    // sprite name that is not built in gives 0, and so a plain rectangle.
    const float radius = sprite == RoundedSprite ? std::min(std::min(r.width, r.height) * 0.25f, MaxCorner) : 0;
    // These corners run clockwise with y up while the curved outlines run counter-clockwise, so a
    // painter cannot count on one winding.
    if (radius <= 0.5f) return {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // Corners counter-clockwise from the lower right, each a quarter circle.
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius}, {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius}, {r.xMin() + radius, r.yMin() + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= CornerSteps; ++i) {
            // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, in steps of 15. Both
            // ends are included, 28 points in all, and the straight sides join one corner's last
            // point to the next one's first.
            const float a = engine::Pi * 0.5f * (corner - 1 + static_cast<float>(i) / CornerSteps);
            out.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    return out;
}

void UiRenderer::Draw(int height, const ViewCamera& view, bool worldSpace) {
    auto& ui = engine::ui::UiSystem::Instance();
    const float h = static_cast<float>(height);
    const int width = static_cast<int>(std::lround(view.CenterX() * 2));
    std::unordered_map<const engine::ui::Canvas*, SignFit> fits;   // each world canvas's, once a frame
    if (worldSpace) Widgets(height, width);
    for (const auto& item : ui.DrawList()) {
        auto* graphic = item.graphic.Get();
        auto* rect = item.rect.Get();
        auto* canvas = item.canvas.Get();
        if (!graphic || !rect || !canvas || item.alpha <= 0.003f) continue;
        const bool world = canvas->renderMode == engine::ui::RenderMode::WorldSpace;
        if (world != worldSpace) continue;

        const engine::ui::Affine2 toCanvas = rect->LocalToScreen();
        Mapper map;
        if (world) {
            auto fit = fits.find(canvas);
            if (fit == fits.end()) fit = fits.emplace(canvas, SignFit::Of(*canvas, view, width, height, widgets)).first;
            // The fit is copied into the mapper because the iterator ends with this block. The
            // rest is held by reference, so the mapper is good only within this turn of the loop.
            map = [&, fit = fit->second](Vector2 p, Vector2& out) {
                if (!view.Project(canvas->WorldPoint(toCanvas.Point(p)), out)) return false;
                out = fit.Apply(out);
                return true;
            };
        } else {
            map = [&](Vector2 p, Vector2& out) {
                const Vector2 q = toCanvas.Point(p);
                out = {q.x, h - q.y};
                return true;
            };
        }
        const bool clipped = item.clipped && !world;
        if (clipped) {
            // Canvas y runs up and window y down, so the top edge comes from yMax: in a window 720
            // high, a clip from 100 to 300 becomes 420 to 620.
            const UiPainter::ClipRect clip{item.clip.x, h - item.clip.yMax(), item.clip.xMax(), h - item.clip.y};
            painter.Clip(&clip);
        }
        if (auto* image = dynamic_cast<engine::ui::Image*>(graphic)) {
            engine::Color color = image->color;
            // Replaces the colour's own alpha instead of multiplying it, as the item already
            // carries the final value.
            color.a = item.alpha;
            if (auto* button = image->GetComponent<engine::ui::Button>(); button && button->IsPressed())
                color = {color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a};
            DrawImage(*image, color, map);
        } else if (auto* label = dynamic_cast<engine::ui::Label*>(graphic)) {
            DrawLabel(*label, item.alpha, map);
        }
        if (clipped) painter.Clip(nullptr);
    }
}

void UiRenderer::Widgets(int height, int width) {
    widgets.clear();
    const float h = static_cast<float>(height), most = WidestWidget * static_cast<float>(width) * h;
    for (const auto& item : engine::ui::UiSystem::Instance().DrawList()) {
        auto* image = dynamic_cast<engine::ui::Image*>(item.graphic.Get());
        auto* rect = item.rect.Get();
        auto* canvas = item.canvas.Get();
        if (!image || !rect || !canvas || item.alpha <= 0.003f || image->color.a <= 0.003f) continue;
        if (canvas->renderMode == engine::ui::RenderMode::WorldSpace) continue;
        const Rect r = image->FilledLocalRect();
        const engine::ui::Affine2 toCanvas = rect->LocalToScreen();
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        // A rotated widget can have its extremes at any corner, so all four are needed for the
        // upright box around it.
        for (Vector2 corner : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
            const Vector2 q = toCanvas.Point(corner);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, h - q.y), y1 = std::max(y1, h - q.y);
        }
        // The limit is on area, not on either side: at 1280 by 720 it is 73728 square pixels, so a
        // bar 50 high across the whole window still counts and one 60 high does not.
        if ((x1 - x0) * (y1 - y0) <= most) widgets.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void UiRenderer::DrawImage(const engine::ui::Image& image, engine::Color color, const Mapper& map) {
    const Rect r = image.FilledLocalRect();
    if (image.type == engine::ui::ImageType::Filled && image.fillMethod == engine::ui::FillMethod::Radial360) {
        const float amount = image.FillAmount();
        if (amount <= 0) return;
        float start = 0;   // radians, counter-clockwise from +x
        switch (image.fillOrigin) {
        case engine::ui::FillOrigin::Right: start = 0; break;
        case engine::ui::FillOrigin::Top: start = 0.5f * engine::Pi; break;
        case engine::ui::FillOrigin::Left: start = engine::Pi; break;
        case engine::ui::FillOrigin::Bottom: start = 1.5f * engine::Pi; break;
        }
        // Angles grow counter-clockwise, so a clockwise fill sweeps negatively: a quarter from the
        // top runs from 90 degrees down to 0, ending at the right.
        const float sweep = 2 * engine::Pi * amount * (image.fillClockwise ? -1.0f : 1.0f);
        // Steps follow the amount, so a quad spans at most about 5.6 degrees however full the ring
        // is; a quarter takes 16.
        const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
        // A progress ring: a band round the ellipse inside the rectangle, swept from its origin, one
        // convex quad a step.
        const Vector2 c = r.center();
        auto at = [&](float angle, float k) {
            return Vector2{c.x + std::cos(angle) * r.width * 0.5f * k, c.y + std::sin(angle) * r.height * 0.5f * k};
        };
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + sweep * static_cast<float>(i) / steps;
            const float a1 = start + sweep * static_cast<float>(i + 1) / steps;
            local = {at(a0, 1), at(a1, 1), at(a1, RingInner), at(a0, RingInner)};
            if (!MapAndFill(color, map)) return;
        }
        return;
    } else {
        if (r.width <= 0 || r.height <= 0) return;
        // The shape is built over the filled part, so its corners shrink with it: a rounded bar
        // 200 by 20 has corners of 5, and cut to 8 wide it has 2.
        local = Outline(r, image.sprite);
    }
    MapAndFill(color, map);
}

bool UiRenderer::MapAndFill(engine::Color color, const Mapper& map) {
    pixels.clear();
    for (const auto& p : local) {
        Vector2 px;
        // One point off the view drops the whole polygon; it is not cut at the edge.
        if (!map(p, px)) return false;
        pixels.push_back(px);
    }
    painter.FillPolygon(pixels, color);
    return true;
}

void UiRenderer::DrawLabel(const engine::ui::Label& label, float alpha, const Mapper& map) {
    if (label.text.empty()) return;
    const Rect r = label.rectTransform().LocalRect();
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    UiPainter::TextBox box;
    box.x0 = box.y0 = 1e30f;
    box.x1 = box.y1 = -1e30f;
    for (const auto& corner : corners) {
        Vector2 px;
        if (!map(corner, px)) return;
        box.x0 = std::min(box.x0, px.x), box.x1 = std::max(box.x1, px.x);
        box.y0 = std::min(box.y0, px.y), box.y1 = std::max(box.y1, px.y);
    }
    // Canvas units to pixels, from how tall one unit came out on screen.
    Vector2 a, b;
    // Measured through the mapper, so perspective and a sign's scale are both included. If the two
    // points land 2.5 pixels apart, a font size of 12 becomes 30 pixels.
    if (!map({0, 0}, a) || !map({0, 1}, b)) return;
    const float pixelsPerUnit = std::hypot(b.x - a.x, b.y - a.y);
    box.pixelSize = label.fontSize * pixelsPerUnit;
    if (box.pixelSize < 4) return;
    box.text = label.text;
    // Taken from the label's own width, since the upright box is wider than the label when it is
    // tilted.
    box.lineWidth = r.width * pixelsPerUnit;
    // Alignments count row by row, three to a row: 5 gives column 2 and row 1, the right middle.
    box.column = static_cast<int>(label.alignment) % 3;
    box.row = static_cast<int>(label.alignment) / 3;
    box.color = {label.color.r, label.color.g, label.color.b, alpha};
    if (label.HasOutline()) {
        box.outline = label.outlineWidth * pixelsPerUnit;
        box.outlineColor = label.outlineColor;
        // The outline has an alpha of its own, so it is multiplied here to fade along with the
        // text.
        box.outlineColor.a *= alpha;
    }
    painter.Text(box);
}

}  // namespace frontend
