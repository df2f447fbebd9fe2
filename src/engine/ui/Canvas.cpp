/*
 * Works out a canvas's scale, its size in canvas units and its place among nested canvases, and
 * keeps it entered in UiSystem while it is enabled. The size is the screen divided by the scale
 * factor, or worldSize times unitsPerMetre; WorldPoint reverses that second conversion before
 * applying the object's transform. Scale, size and root are worked out afresh on each call, so a
 * changed screen, field or parent needs no refresh step here.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Canvas);

float Canvas::ScreenScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    float w = static_cast<float>(Platform::ScreenWidth()), h = static_cast<float>(Platform::ScreenHeight());
    // The ratios below are divided and passed to a logarithm, so a size of zero or less on either
    // side falls back to a factor of 1.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float t = Mathf::Clamp01(matchWidthOrHeight);
    float logW = std::log(w / referenceResolution.x), logH = std::log(h / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: with ratios 2 and 0.5 and a match of 0.5
    // the result is exp(0) = 1, where a plain average would give 1.25.
    return std::exp(logW + (logH - logW) * t);
}

Vector2 Canvas::CanvasSize() const {
    if (renderMode == RenderMode::WorldSpace) return worldSize * unitsPerMetre;
    float f = ScreenScaleFactor();
    return {Platform::ScreenWidth() / f, Platform::ScreenHeight() / f};
}

// Enabled or not: a disabled canvas still owns the canvases below it, and hides them.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    // The walk goes on past the first canvas it meets; each higher one replaces it, so the topmost
    // is left at the end.
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Vector3 Canvas::WorldPoint(Vector2 p) const {
    // From canvas units back to metres: at 100 units per metre, x = 50 becomes 0.5 in the object's
    // local space.
    float k = unitsPerMetre > 0 ? 1.0f / unitsPerMetre : 1.0f;
    return transform().TransformPoint({p.x * k, p.y * k, 0});
}

void Canvas::OnCreate() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { enableSerial = UiSystem::Instance().AddCanvas(this); }

void Canvas::OnDisable() { UiSystem::Instance().RemoveCanvas(this); }

void Canvas::Bind(FieldBinder& b) {
    BindEnum(b, "renderMode", renderMode, {{"screenSpace", RenderMode::ScreenSpace}, {"worldSpace", RenderMode::WorldSpace}});
    b.Field("sortingOrder", sortingOrder);
    b.Field("overrideSorting", overrideSorting);
    BindEnum(b, "scaleMode", scaleMode,
             {{"constantPixelSize", ScaleMode::ConstantPixelSize}, {"scaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    b.Field("referenceResolution", referenceResolution);
    b.Field("matchWidthOrHeight", matchWidthOrHeight);
    // This check covers bound data only; a value set from code is clamped in ScreenScaleFactor
    // instead.
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1) b.Fail("matchWidthOrHeight", "expected a number in 0..1");
    b.Field("scaleFactor", scaleFactor);
    b.Field("worldSize", worldSize);
    b.Field("unitsPerMetre", unitsPerMetre);
}

}  // namespace engine::ui
