#pragma once
// A scrolling viewport over a grid of cells. The viewport is this object's rectangle; it clips its
// descendants (drawing and input). The cells are the active children of `content` (the first
// child when not set), placed in reading order: `columns` per row from the content's upper-left
// corner, each cellSize large with `spacing` between them; each cell keeps its own pivot.
// The content's upper-left corner sits at the viewport's upper-left corner moved by the offset:
// offset.y > 0 shows rows further down, offset.x > 0 columns further right. Dragging moves the
// content with the pointer along the enabled axes; the offset stays within 0..(content - viewport).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class ScrollList : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 1;
    bool vertical = true;
    bool horizontal = false;
    UiEvent<Vector2> onScrolled;   // the new offset, after a drag or SetOffset moved it

    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);              // clamped
    Vector2 ContentSize() const;                // the grid of the current cells, in canvas units
    Vector2 MaxOffset() const;                  // from the last laid-out viewport size
    int CellCount() const;
    RectTransform* Content() const;             // `content`, else the first child's RectTransform

    // The layout pass: writes the content's and cells' boxes, after the viewport is placed.
    void Arrange();

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnCreate() override;
    void Bind(FieldBinder& binder) override;

private:
    Vector2 Clamp(Vector2 value) const;
    Vector2 offset;
};

}  // namespace engine::ui
