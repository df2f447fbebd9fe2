#pragma once
// Draws the UI widget trees in the UI system's draw order: images as tinted rectangles (filled
// ones cut horizontally or vertically; swept round ones as a ring), labels as text in their rectangles. Screen-
// space canvases map to the window; world-space ones (labels and rings in the inn) through the view,
// signs kept readable and inside the window (SignFit).
#include <functional>

#include <SDL.h>

#include "engine/Math.h"

namespace engine::ui {
class Image;
class Label;
struct Rect;
}  // namespace engine::ui

namespace frontend {

class TextRenderer;
class ViewCamera;

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextRenderer& text) : renderer(renderer), text(text) {}

    // Draws world-space canvases (worldSpace true) or screen-space ones over a window `height` high.
    void Draw(int height, const ViewCamera& view, bool worldSpace);

    static SDL_Color ToSdl(engine::Color c, float alpha);
    static constexpr float RingInner = 0.62f;   // a progress ring's inner edge, as a share of its outer

private:
    using Mapper = std::function<bool(engine::Vector2 canvasPoint, SDL_FPoint& pixel)>;
    void DrawImage(const engine::ui::Image& image, float alpha, const Mapper& map);
    void DrawLabel(const engine::ui::Label& label, float alpha, const Mapper& map);

    SDL_Renderer* renderer;
    TextRenderer& text;
};

}  // namespace frontend
