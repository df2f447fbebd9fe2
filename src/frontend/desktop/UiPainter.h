#pragma once
// The drawing calls the UI renderer makes, and all that a back end has to draw: a convex polygon
// of one colour, a line (or lines) of text aligned in a box, and a clip rectangle. Coordinates are
// window pixels with the origin at the top-left. Colours carry their final alpha (the widget's
// colour times its canvas groups). What a widget looks like and where it lies is decided above
// this, in UiRenderer, so another back end (a GPU one) only implements these three calls.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace frontend {

class UiPainter {
public:
    struct TextBox {
        std::string text;               // UTF-8
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the box, y0 at its top
        float pixelSize = 16;           // the text's exact size on screen
        int column = 1, row = 1;        // 0 left/top, 1 middle, 2 right/bottom
        float lineWidth = 0;            // pixels: lines break between words at this width; 0 never
        engine::Color color;
        float outline = 0;              // pixels; 0 draws none
        engine::Color outlineColor;
    };
    struct ClipRect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    virtual ~UiPainter() = default;
    virtual void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) = 0;   // convex, in order
    virtual void Text(const TextBox& box) = 0;
    virtual void Clip(const ClipRect* clip) = 0;   // null: the whole window
};

}  // namespace frontend
