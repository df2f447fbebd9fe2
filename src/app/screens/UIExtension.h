#pragma once
// Sizes a layout box along one axis while keeping its anchors: with stretched anchors the size is
// the parent's share plus the offset, so the offset is what changes (the parent's size is the one
// of the last layout pass).
namespace engine::ui {
class RectTransform;
}

struct UIExtension {
    static void SetWidth(engine::ui::RectTransform& rect, float width);
    static void SetHeight(engine::ui::RectTransform& rect, float height);
};
