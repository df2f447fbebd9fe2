/*
 * Keeps a clamped scroll offset and turns it into boxes for the content and its active cells.
 * Dragging and SetOffset change only the offset; the boxes follow when Arrange next runs. Arrange
 * needs the viewport placed first, because the offset limit comes from its laid-out size, and the
 * content and cells placed afterwards, because it writes only their authored fields.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(ScrollList);

RectTransform* ScrollList::Content() const {
    if (auto* c = content.Get()) return c;
    Transform* first = transform().GetChild(0);
    return first ? first->gameObject().GetComponent<RectTransform>() : nullptr;
}

int ScrollList::CellCount() const {
    RectTransform* c = Content();
    if (!c) return 0;
    int n = 0;
    Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().activeSelf()) ++n;
    return n;
}

Vector2 ScrollList::ContentSize() const {
    int n = CellCount();
    // Without this, zero cells would give a size of minus one spacing.
    if (n == 0) return {0, 0};
    int cols = std::max(1, columns);
    int usedCols = std::min(n, cols);
    // Rounds up, so a partial row counts in full: 7 cells in 3 columns make 3 rows. With cells 100
    // by 50 and spacing 10 the content is 320 by 170.
    int rows = (n + cols - 1) / cols;
    return {usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
}

Vector2 ScrollList::MaxOffset() const {
    Vector2 view = RectTransform::Of(gameObject()).LocalRect().size();
    Vector2 size = ContentSize();
    // Content smaller than the viewport gives 0, which pins it to the upper-left corner.
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vector2 ScrollList::Clamp(Vector2 value) const {
    Vector2 hi = MaxOffset();
    return {Mathf::Clamp(value.x, 0, hi.x), Mathf::Clamp(value.y, 0, hi.y)};
}

void ScrollList::SetOffset(Vector2 value) {
    Vector2 next = Clamp(value);
    // Compared after clamping, so pushing on past an end raises no event.
    if (next == offset) return;
    offset = next;
    onScrolled.Invoke(offset);
}

void ScrollList::Arrange() {
    // This correction is silent: onScrolled runs only from SetOffset.
    offset = Clamp(offset);   // cells or the viewport may have changed since the last pass
    RectTransform* c = Content();
    if (!c) return;
    Vector2 size = ContentSize();
    c->anchorMin = c->anchorMax = {0, 1};
    c->pivot = {0, 1};
    c->sizeDelta = size;
    c->anchoredPosition = {-offset.x, offset.y};
    c->scale = {1, 1};
    c->rotation = 0;

    int cols = std::max(1, columns);
    int index = 0;
    Transform& t = c->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        SceneObject& cell = t.GetChild(i)->gameObject();
        // An inactive child takes no index, so the cells after it close the gap.
        if (!cell.activeSelf()) continue;
        auto& rt = RectTransform::Of(cell);
        int row = index / cols, col = index % cols;
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = cellSize;
        // Down is negative from the upper-left anchor, and the pivot terms keep the cell's edges
        // on the grid whatever its pivot. With 3 columns, cells 100 by 50, spacing 10 and centred
        // pivots, index 4 is row 1, column 1, at (160, -85).
        rt.anchoredPosition = {col * (cellSize.x + spacing.x) + rt.pivot.x * cellSize.x,
                               -(row * (cellSize.y + spacing.y)) - (1 - rt.pivot.y) * cellSize.y};
        ++index;
    }
}

void ScrollList::OnDrag(const PointerEvent& e) {
    // Pointer movement in the viewport's own units, so scaled or rotated lists follow the finger.
    const Affine2& map = RectTransform::Of(gameObject()).LocalToScreen();
    if (!map.Invertible()) return;
    Vector2 d = map.Inverse().Direction(e.delta);
    // The signs differ because the content moves by -offset.x and +offset.y. An upward drag of 30
    // pixels on a list at scale 2 adds 15 to offset.y.
    SetOffset({horizontal ? offset.x - d.x : offset.x, vertical ? offset.y + d.y : offset.y});
}

void ScrollList::OnCreate() { RectTransform::Of(gameObject()); }

void ScrollList::Bind(FieldBinder& b) {
    b.Field("content", content);
    b.Field("cellSize", cellSize);
    b.Field("spacing", spacing);
    b.Field("columns", columns);
    if (columns < 1) b.Fail("columns", "expected at least 1");
    b.Field("vertical", vertical);
    b.Field("horizontal", horizontal);
    Vector2 start = offset;
    b.Field("offset", start);
    offset = start;   // clamped at the first layout, once the viewport has a size
    BindEnabled(b, *this);
}

}  // namespace engine::ui
