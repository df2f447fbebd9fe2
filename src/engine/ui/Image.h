#pragma once
// A sprite drawn over the widget's rectangle, tinted by its colour; a filled image shows only a
// part of it: a fillAmount share from the fill origin, across, up, or round the centre.
#include <string>

#include "engine/TweenTargets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where the fill starts. Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: the edge whose
// midpoint the sweep starts from.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Image : public Graphic, public IFillable {
public:
    std::string sprite;                        // the sprite's name; empty draws a plain rectangle
    ImageType type = ImageType::Simple;        // "imageType" in scene files ("type" names the component)
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;                 // Radial360

    float FillAmount() const override { return fillAmount; }
    void SetFillAmount(float amount) override; // clamped to 0..1
    // Horizontal and vertical fills: the part shown, in the widget's local space. The whole
    // rectangle for simple images and radial fills (the renderer sweeps those itself).
    Rect FilledLocalRect() const;

    void Bind(FieldBinder& binder) override;

private:
    float fillAmount = 1;
};

}  // namespace engine::ui
