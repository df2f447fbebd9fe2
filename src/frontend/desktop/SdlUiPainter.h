#pragma once
// The UI's drawing calls on an SDL renderer: polygons as triangle fans (SDL_RenderGeometry),
// text as SDL_ttf textures tinted at draw time, clipping with the renderer's clip rectangle.
#include <SDL.h>

#include "frontend/desktop/UiPainter.h"

namespace frontend {

class TextRenderer;

class SdlUiPainter : public UiPainter {
public:
    SdlUiPainter(SDL_Renderer* renderer, TextRenderer& text) : renderer(renderer), text(text) {}

    static SDL_Color ToSdl(engine::Color c);

    void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) override;
    void Text(const TextBox& box) override;
    void Clip(const ClipRect* clip) override;

private:
    SDL_Renderer* renderer;
    TextRenderer& text;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace frontend
