#include "frontend/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/desktop/SignFit.h"
#include "frontend/desktop/TextRenderer.h"
#include "frontend/desktop/ViewCamera.h"

namespace frontend {

using engine::Vector2;
using engine::ui::Rect;

SDL_Color UiRenderer::ToSdl(engine::Color c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

void UiRenderer::Draw(int height, const ViewCamera& view, bool worldSpace) {
    auto& ui = engine::ui::UiSystem::Instance();
    const float h = static_cast<float>(height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const int width = static_cast<int>(std::lround(view.CenterX() * 2));
    std::unordered_map<const engine::ui::Canvas*, SignFit> fits;   // each world canvas's, once a frame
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
            if (fit == fits.end()) fit = fits.emplace(canvas, SignFit::Of(*canvas, view, width, height)).first;
            map = [&, fit = fit->second](Vector2 local, SDL_FPoint& out) {
                Vector2 px;
                if (!view.Project(canvas->WorldPoint(toCanvas.Point(local)), px)) return false;
                px = fit.Apply(px);
                out = {px.x, px.y};
                return true;
            };
        } else {
            map = [&](Vector2 local, SDL_FPoint& out) {
                Vector2 p = toCanvas.Point(local);
                out = {p.x, h - p.y};
                return true;
            };
        }
        if (item.clipped && !world) {
            SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(h - item.clip.yMax())),
                          static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        if (auto* image = dynamic_cast<engine::ui::Image*>(graphic)) DrawImage(*image, item.alpha, map);
        else if (auto* label = dynamic_cast<engine::ui::Label*>(graphic)) DrawLabel(*label, item.alpha, map);
        if (item.clipped && !world) SDL_RenderSetClipRect(renderer, nullptr);
    }
}

void UiRenderer::DrawImage(const engine::ui::Image& image, float alpha, const Mapper& map) {
    const SDL_Color color = ToSdl(image.color, alpha);
    std::vector<Vector2> points;   // local points, as triangles: three a triangle
    if (image.type == engine::ui::ImageType::Filled && image.fillMethod == engine::ui::FillMethod::Radial360) {
        // A progress ring: a band round the ellipse inside the rectangle, swept from its origin.
        const float amount = image.FillAmount();
        if (amount <= 0) return;
        const Rect r = image.FilledLocalRect();
        const Vector2 c = r.center();
        const float hx = r.width * 0.5f, hy = r.height * 0.5f;
        float start = 0;   // radians, counter-clockwise from +x
        switch (image.fillOrigin) {
        case engine::ui::FillOrigin::Right: start = 0; break;
        case engine::ui::FillOrigin::Top: start = 0.5f * engine::Pi; break;
        case engine::ui::FillOrigin::Left: start = engine::Pi; break;
        case engine::ui::FillOrigin::Bottom: start = 1.5f * engine::Pi; break;
        }
        const float sweep = 2 * engine::Pi * amount * (image.fillClockwise ? -1.0f : 1.0f);
        const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
        auto at = [&](float a, float k) { return Vector2{c.x + std::cos(a) * hx * k, c.y + std::sin(a) * hy * k}; };
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + sweep * static_cast<float>(i) / steps, a1 = start + sweep * static_cast<float>(i + 1) / steps;
            const Vector2 o0 = at(a0, 1), o1 = at(a1, 1), i0 = at(a0, RingInner), i1 = at(a1, RingInner);
            points.insert(points.end(), {o0, o1, i1, o0, i1, i0});
        }
    } else {
        const Rect r = image.FilledLocalRect();
        if (r.width <= 0 || r.height <= 0) return;
        const Vector2 a{r.xMin(), r.yMin()}, b{r.xMin(), r.yMax()}, c{r.xMax(), r.yMax()}, d{r.xMax(), r.yMin()};
        points = {a, b, c, a, c, d};
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (auto& p : points) {
        SDL_FPoint px;
        if (!map(p, px)) return;
        vertices.push_back({px, color, {0, 0}});
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void UiRenderer::DrawLabel(const engine::ui::Label& label, float alpha, const Mapper& map) {
    if (label.text.empty()) return;
    const Rect r = label.rectTransform().LocalRect();
    SDL_FPoint corners[4];
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i)
        if (!map(local[i], corners[i])) return;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Canvas units to pixels, from how tall the box came out on screen.
    SDL_FPoint a, b;
    if (!map({0, 0}, a) || !map({0, 1}, b)) return;
    const float pixelsPerUnit = std::hypot(b.x - a.x, b.y - a.y);
    const auto block = text.Label(label.text, label.fontSize, pixelsPerUnit, r.width,
                                  label.HasOutline() ? label.outlineWidth : 0.0f);
    if (!block.body.texture) return;

    const float k = block.scale;
    const float bodyW = block.body.width * k, bodyH = block.body.height * k;
    const int column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
    const float boxW = x1 - x0, boxH = y1 - y0;
    const float tx = x0 + (column == 0 ? 0 : column == 1 ? (boxW - bodyW) * 0.5f : boxW - bodyW);
    const float ty = y0 + (row == 0 ? 0 : row == 1 ? (boxH - bodyH) * 0.5f : boxH - bodyH);
    if (block.edge.texture) {
        SDL_Color oc = ToSdl(label.outlineColor, label.outlineColor.a * alpha);
        SDL_SetTextureColorMod(block.edge.texture, oc.r, oc.g, oc.b);
        SDL_SetTextureAlphaMod(block.edge.texture, oc.a);
        SDL_FRect dst{tx - block.outline * k, ty - block.outline * k, block.edge.width * k, block.edge.height * k};
        SDL_RenderCopyF(renderer, block.edge.texture, nullptr, &dst);
    }
    SDL_Color c = ToSdl(label.color, alpha);
    SDL_SetTextureColorMod(block.body.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(block.body.texture, c.a);
    SDL_FRect dst{tx, ty, bodyW, bodyH};
    SDL_RenderCopyF(renderer, block.body.texture, nullptr, &dst);
}

}  // namespace frontend

