#pragma once
// The root of a widget tree. Screen space: the tree covers the screen, scaled from a reference
// resolution. World space: the tree lies on the object's local x-y plane (facing -z, like a quad),
// sized in metres, and follows the object's transform.
//
// Screen-space scaling (ScaleWithScreenSize): pixels per canvas unit is
//   exp(lerp(ln(screenW / refW), ln(screenH / refH), matchWidthOrHeight)),
// so match 0 fits the reference width and 1 the reference height.
//
// Draw order: canvases by sortingOrder (higher on top; equal orders: the one enabled later on top),
// within a canvas parents before children and earlier siblings first. A canvas nested in another
// lays out as part of its parent; with overrideSorting it draws as its own layer at its
// sortingOrder. Disabling a canvas hides its tree and takes it out of input.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    bool overrideSorting = false;                 // nested canvases only
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;                 // 0..1
    float scaleFactor = 1;                        // pixels per unit with ConstantPixelSize
    Vector2 worldSize{1, 1};                      // world space: metres
    float unitsPerMetre = 100;                    // world space: canvas units per metre

    // Screen space: pixels per canvas unit for the current screen size.
    float ScreenScaleFactor() const;
    // The canvas's laid-out size in canvas units (the screen in units, or worldSize x unitsPerMetre).
    Vector2 CanvasSize() const;
    bool IsRootCanvas() const;                    // no canvas above it
    Canvas* RootCanvas();                         // itself when it is a root
    // World space: a point of the canvas plane (units, origin at the centre) in the world.
    Vector3 WorldPoint(Vector2 canvasPoint) const;
    // When it was last enabled, relative to other canvases: breaks sortingOrder ties.
    uint64_t EnableSerial() const { return enableSerial; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Bind(FieldBinder& binder) override;

private:
    uint64_t enableSerial = 0;
};

}  // namespace engine::ui
