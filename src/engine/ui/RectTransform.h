#pragma once
// The layout box of a UI object. The anchors mark a region of the parent's rectangle (fractions
// 0..1); the box is that region grown by sizeDelta, with its pivot placed at the anchors' point
// (lerped by pivot) plus anchoredPosition. Scale and rotation apply about the pivot. Sizes and
// positions are in canvas units: reference pixels on a screen-space canvas, canvas units on a
// world-space one. For UI the engine's Transform pose is ignored; this is authoritative.
//
// The laid-out results (LocalRect, ScreenRect, ...) are written by the layout pass
// (UiSystem::Layout, run every frame and before every pointer event); they read as of the last pass
// that placed them (a pass left pending runs first, and one that places the box if the last did
// not, see UiSystem.h).
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector2 scale{1, 1};
    float rotation = 0;   // degrees, counter-clockwise about the pivot

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(SceneObject& object);

    // Sets the size along one axis while keeping the anchors (uses the parent's last laid-out size).
    void SetWidth(float width);
    void SetHeight(float height);
    // Anchors and pivot in one go, the common authoring shorthand.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
    void Stretch() { anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {0, 0}, anchoredPosition = {0, 0}; }

    // Laid out.
    Rect LocalRect() const { return Settled().localRect; }                 // own space, origin at the pivot
    const Affine2& LocalToScreen() const { return Settled().toScreen; }    // own space to the canvas's plane
    Rect ScreenRect() const;                                      // bounding box on the canvas's plane
    std::array<Vector2, 4> ScreenCorners() const;                 // lower-left, upper-left, upper-right, lower-right
    bool ContainsScreenPoint(Vector2 point) const;                // rotation and scale honoured
    Vector2 ScreenToLocal(Vector2 point) const;                   // undefined when scaled to nothing
    std::array<Vector3, 4> WorldCorners() const;                  // world-space canvases: the corners in the inn
    Canvas* canvas() const { return Settled().rootCanvas.Get(); }   // the root canvas it was laid out under
    bool IsLaidOut() const { return Settled().laidOut; }

    // The layout pass `pass`: places this box in its parent's laid-out rectangle.
    void Place(const Rect& parentRect, const Affine2& parentToScreen, Canvas* root, uint64_t pass);
    // The layout pass, for a root canvas: the box is `rect` mapped by `toScreen`.
    void PlaceRoot(const Rect& rect, const Affine2& toScreen, Canvas* root, uint64_t pass);
    uint64_t PlacedIn() const { return placedIn; }   // the pass that placed it last

    void Bind(FieldBinder& binder) override;

private:
    const RectTransform& Settled() const;   // itself, once a pending layout pass ran

    Rect localRect;
    Affine2 toScreen;
    Rect parentRect;   // kept for SetWidth/SetHeight
    Ref<Canvas> rootCanvas;
    bool laidOut = false;
    uint64_t placedIn = 0;
};

}  // namespace engine::ui
