/*
 * Carries out the UI's polygon, text and clip calls on an SDL renderer, in pixel coordinates with
 * y growing downwards. Colours pass through ToSdl for both polygons and text. The clip set by Clip
 * is renderer state, so it applies to every later polygon and text until it is changed or lifted.
 */
#include "frontend/desktop/SdlUiPainter.h"

#include <cmath>

#include "frontend/desktop/TextRenderer.h"

namespace frontend {

SDL_Color SdlUiPainter::ToSdl(engine::Color c) {
    // Clamping comes before the cast, so a channel above 1 becomes 255 instead of wrapping round;
    // 0.5 gives 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void SdlUiPainter::FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) {
    if (points.size() < 3) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Color c = ToSdl(color);
    vertices.clear();
    indices.clear();
    for (const auto& p : points) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    // A fan around point 0: five points give (0,1,2), (0,2,3) and (0,3,4). It fills the outline
    // correctly only if the polygon is convex or at least visible from its first point.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlUiPainter::Text(const TextBox& box) {
    const auto block = text.Label(box.text, box.pixelSize, 1.0f, box.lineWidth, box.outline);
    if (!block.body.texture) return;
    const float k = block.scale;
    const float bodyW = block.body.width * k, bodyH = block.body.height * k;
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Column 0 aligns left, 1 centres and anything else aligns right: a 120 pixel body in a 200
    // pixel box starts 0, 40 or 80 pixels in. Text wider than the box gets a negative offset and
    // spills out.
    const float tx = box.x0 + (box.column == 0 ? 0 : box.column == 1 ? (w - bodyW) * 0.5f : w - bodyW);
    const float ty = box.y0 + (box.row == 0 ? 0 : box.row == 1 ? (h - bodyH) * 0.5f : h - bodyH);
    // The outline is drawn first so that the body covers its middle, and it starts one outline
    // width further up and left to stay concentric with it.
    if (block.edge.texture) {
        const SDL_Color oc = ToSdl(box.outlineColor);
        SDL_SetTextureColorMod(block.edge.texture, oc.r, oc.g, oc.b);
        SDL_SetTextureAlphaMod(block.edge.texture, oc.a);
        SDL_FRect dst{tx - block.outline * k, ty - block.outline * k, block.edge.width * k, block.edge.height * k};
        SDL_RenderCopyF(renderer, block.edge.texture, nullptr, &dst);
    }
    const SDL_Color c = ToSdl(box.color);
    SDL_SetTextureColorMod(block.body.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(block.body.texture, c.a);
    SDL_FRect dst{tx, ty, bodyW, bodyH};
    SDL_RenderCopyF(renderer, block.body.texture, nullptr, &dst);
}

void SdlUiPainter::Clip(const ClipRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x0)), static_cast<int>(std::floor(clip->y0)),
               static_cast<int>(std::ceil(clip->x1 - clip->x0)), static_cast<int>(std::ceil(clip->y1 - clip->y0))};
    SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace frontend
