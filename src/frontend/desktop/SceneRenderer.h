#pragma once
// Draws one frame of the running scene into an SDL renderer: every Shape as a shaded solid through
// the active camera rig (software depth buffer), agents without a shape as capsules, the player
// marked with a ring and an arrow, each animator's current state as a label over its character,
// world-space UI, then the screen-space UI tree and the joystick on top. The caller presents.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "frontend/desktop/DepthRaster.h"
#include "frontend/desktop/PointerInput.h"
#include "frontend/desktop/ShapeMesher.h"
#include "frontend/desktop/TextRenderer.h"
#include "frontend/desktop/UiRenderer.h"
#include "frontend/desktop/ViewCamera.h"

namespace frontend {

class SceneRenderer {
public:
    static constexpr engine::Color Sky{0.13f, 0.17f, 0.22f, 1};
    static constexpr engine::Color PlayerMark{1.0f, 0.84f, 0.1f, 1};

    explicit SceneRenderer(SDL_Renderer* renderer);   // throws when the font is missing
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Also sizes the platform's screen (and a full-screen safe area) to the renderer's output.
    void Draw(const PointerInput::StickView* stick = nullptr);

    const ViewCamera& View() const { return view; }
    size_t TrianglesDrawn() const { return trianglesDrawn; }   // of the last frame, after culling

    // Face colour under the fixed light, as 0xAARRGGBB (alpha from the colour).
    static uint32_t Shade(engine::Color color, engine::Vector3 normal);

private:
    void DrawWorld(int width, int height);
    void DrawSolids(engine::Color color, bool cull, bool translucent = false);
    void DrawOverlays();
    void DrawStick(const PointerInput::StickView& stick);
    void DrawDisc(engine::Vector2 center, float radius, SDL_Color color);

    SDL_Renderer* renderer;
    TextRenderer text;
    UiRenderer ui;
    DepthRaster raster;
    SDL_Texture* frame = nullptr;
    int frameWidth = 0, frameHeight = 0;
    ViewCamera view{{}, {}, 1, 1};
    std::vector<MeshTriangle> triangles;
    size_t trianglesDrawn = 0;
};

}  // namespace frontend
