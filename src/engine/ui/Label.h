#pragma once
// A line (or lines) of UTF-8 text drawn in the widget's rectangle with an alignment, a size, a
// colour and an optional outline. The renderer shapes and wraps it; this is what it reads.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Label : public Graphic {
public:
    std::string text;                          // UTF-8
    float fontSize = 24;                       // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;                    // canvas units; 0 draws no outline

    void SetText(std::string value) { text = std::move(value); }
    bool HasOutline() const { return outlineWidth > 0; }

    void Bind(FieldBinder& binder) override;
};

}  // namespace engine::ui
