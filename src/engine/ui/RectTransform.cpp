/*
 * Turns a box's anchors, pivot, offset and size into a local rectangle plus a map onto the
 * canvas's plane, and answers geometry queries from those stored results. The layout pass enters
 * through Place, which does the arithmetic and stores it through PlaceRoot; a root canvas's box
 * uses PlaceRoot directly. Queries call Settled before touching the stored values, so a pending
 * pass runs first.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectTransform);

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

const RectTransform& RectTransform::Settled() const {
    UiSystem::Instance().Settle(*this);
    return *this;
}

// Layout adds sizeDelta to the anchor span, so the span is taken off here: with anchors 0 and 1
// under a parent 400 wide, a width of 300 stores -100.
void RectTransform::SetWidth(float width) { sizeDelta.x = width - (anchorMax.x - anchorMin.x) * Settled().parentRect.width; }
void RectTransform::SetHeight(float height) { sizeDelta.y = height - (anchorMax.y - anchorMin.y) * Settled().parentRect.height; }

void RectTransform::Place(const Rect& parent, const Affine2& parentToScreen, Canvas* root, uint64_t pass) {
    Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size = hi - lo + sizeDelta;
    // In the parent's space: a span from -200 to 200 with pivot 0.25 and offset 10 gives -200 +
    // 100 + 10 = -90.
    Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                    lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    // Most boxes are not turned: their map without the sine and cosine of nothing.
    Affine2 toParent = rotation == 0 ? Affine2{scale.x, 0, 0, scale.y, pivotAt.x, pivotAt.y}
                                     : Affine2::Translation(pivotAt) * Affine2::Rotation(rotation) * Affine2::Scaling(scale);
    PlaceRoot({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, parentToScreen * toParent, root, pass);
    // Must follow PlaceRoot, which sets parentRect to the box's own rectangle; SetWidth and
    // SetHeight would otherwise measure the anchors against the box itself.
    parentRect = parent;
}

void RectTransform::PlaceRoot(const Rect& rect, const Affine2& map, Canvas* root, uint64_t pass) {
    placedIn = pass;
    localRect = rect;
    toScreen = map;
    parentRect = rect;
    if (rootCanvas.Get() != root) rootCanvas = root;   // the same canvas pass after pass: no new reference
    laidOut = true;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    Settled();
    const Rect& r = localRect;
    return {toScreen.Point({r.xMin(), r.yMin()}), toScreen.Point({r.xMin(), r.yMax()}),
            toScreen.Point({r.xMax(), r.yMax()}), toScreen.Point({r.xMax(), r.yMin()})};
}

Rect RectTransform::ScreenRect() const {
    auto corners = ScreenCorners();
    // Starting from a real corner, not zero, keeps the origin out of the bounds of a box that lies
    // away from it.
    Vector2 lo = corners[0], hi = corners[0];
    for (auto& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocal(Vector2 point) const { return Settled().toScreen.Inverse().Point(point); }

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Settled();
    // Tested before ScreenToLocal, whose inverse divides by the determinant.
    if (!laidOut || !toScreen.Invertible()) return false;
    return localRect.Contains(ScreenToLocal(point));
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    auto corners = ScreenCorners();
    std::array<Vector3, 4> world{};
    Canvas* c = canvas();
    for (size_t i = 0; i < 4; ++i)
        world[i] = c ? c->WorldPoint(corners[i]) : Vector3{corners[i].x, corners[i].y, 0};
    return world;
}

void RectTransform::Bind(FieldBinder& b) {
    b.Field("anchorMin", anchorMin);
    b.Field("anchorMax", anchorMax);
    b.Field("pivot", pivot);
    b.Field("anchoredPosition", anchoredPosition);
    b.Field("sizeDelta", sizeDelta);
    b.Field("scale", scale);
    b.Field("rotation", rotation);
}

}  // namespace engine::ui
