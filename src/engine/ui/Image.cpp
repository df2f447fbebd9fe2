/*
 * Computes which part of an image's rectangle a straight fill shows, and binds the image's fields.
 * The fill share is kept within 0..1 by passing every write through SetFillAmount, so the
 * rectangle arithmetic needs no range check of its own.
 */
#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

Rect Image::FilledLocalRect() const {
    Rect r = rectTransform().LocalRect();
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * fillAmount;
        // Filling from the right keeps the right edge fixed: a width of 200 at 0.25 shows 50
        // units, starting at xMax - 50.
        return {fillOrigin == FillOrigin::Right ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    float h = r.height * fillAmount;
    // Any origin but Top grows from r.y, so a vertical fill left at the default Left starts at the
    // bottom.
    return {r.x, fillOrigin == FillOrigin::Top ? r.yMax() - h : r.y, r.width, h};
}

void Image::Bind(FieldBinder& b) {
    BindGraphic(b);
    b.Field("sprite", sprite);
    BindEnum(b, "imageType", type, {{"simple", ImageType::Simple}, {"filled", ImageType::Filled}});
    BindEnum(b, "fillMethod", fillMethod,
             {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial360", FillMethod::Radial360}});
    BindEnum(b, "fillOrigin", fillOrigin,
             {{"left", FillOrigin::Left}, {"right", FillOrigin::Right}, {"bottom", FillOrigin::Bottom}, {"top", FillOrigin::Top}});
    b.Field("fillClockwise", fillClockwise);
    // Bound through a local so that loaded values get the clamp too; it starts at the current
    // amount, which stands if the binder leaves it alone.
    float amount = fillAmount;
    b.Field("fillAmount", amount);
    SetFillAmount(amount);
}

}  // namespace engine::ui
