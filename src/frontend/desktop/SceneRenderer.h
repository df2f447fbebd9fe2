#pragma once
// Draws one frame of the running scene into a GL target: every Shape as a lit solid through the
// active camera rig, eased from one rig to the next (instanced, depth-buffered, multisampled where
// the target is), with soft contact shadows under characters and standing objects, agents without a
// shape as capsules, the player marked with a ring and an arrow, world-space UI, then the
// screen-space UI tree and the joystick on top. Walls and tall furniture that stand between the camera and the player open a see-through
// window around the player. For developers, each animator's current state can be written over its
// character. While progress cannot be saved, a red band across the top says so. The caller presents.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "frontend/desktop/GlShapeBatch.h"
#include "frontend/desktop/GlTarget.h"
#include "frontend/desktop/GlUiPainter.h"
#include "frontend/desktop/PointerInput.h"
#include "frontend/desktop/ScreenInsets.h"
#include "frontend/desktop/TextRenderer.h"
#include "frontend/desktop/UiRenderer.h"
#include "frontend/desktop/ViewBlend.h"
#include "frontend/desktop/ViewCamera.h"

namespace engine {
class SceneObject;
class Shape;
}  // namespace engine

namespace frontend {

class SceneRenderer {
public:
    static constexpr engine::Color Sky{0.13f, 0.17f, 0.22f, 1};
    static constexpr engine::Color PlayerMark{1.0f, 0.84f, 0.1f, 1};

    // Needs the target's GL context current; throws when the font is missing, GlUnavailable when
    // the shaders do not build.
    explicit SceneRenderer(GlTarget& target);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Also sizes the platform's screen to the renderer's output, with the safe area inside the insets.
    void Draw(const PointerInput::StickView* stick = nullptr);
    void SetInsets(ScreenInsets value) { insets = value; }

    // Each animator's state ("Idle", "Running") over its character: a developer's overlay, off by default.
    void ShowStates(bool on) { showStates = on; }
    bool ShowingStates() const { return showStates; }
    // Whether the last frame opened the see-through window for something hiding the player.
    bool PlayerWasHidden() const { return playerHidden; }

    const ViewCamera& View() const { return view; }
    size_t TrianglesDrawn() const { return trianglesDrawn; }   // of the last frame, after culling

private:
    void DrawWorld(int width, int height);
    void AddShadow(const engine::Shape& shape);   // under an object standing on the floor
    const engine::SceneObject* FindPlayer() const;    // the player's root, when one stands in the scene
    void OpenWindow(const engine::SceneObject& player);   // around the player; sets the sight targets
    bool HidesPlayer(const engine::Shape& shape) const;   // stands between the camera and a sight target
    void DrawOverlays();
    void DrawSaveNotice(const std::string& line, int width, int height);   // "Cannot save progress: ..."
    void DrawStick(const PointerInput::StickView& stick);
    void DrawDisc(engine::Vector2 center, float radius, engine::Color color);

    GlTarget& target;
    TextRenderer text;
    GlUiPainter painter;
    UiRenderer ui;
    GlShapeBatch shapes;
    ViewBlend blend;
    ViewCamera view{{}, {}, 1, 1};
    std::vector<engine::Vector2> polygon;   // scratch for the overlays
    size_t trianglesDrawn = 0;
    bool showStates = false;
    bool playerHidden = false;
    std::vector<engine::Vector3> sightTargets;   // points on the player the camera should see, this frame
    ScreenInsets insets, appliedInsets;
};

}  // namespace frontend
