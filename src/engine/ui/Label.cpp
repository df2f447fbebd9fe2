/*
 * Registers the label component and binds its fields: the shared graphic ones first, then the
 * text, its size and alignment, and the outline.
 */
#include "engine/ui/Label.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Label);

void Label::Bind(FieldBinder& b) {
    BindGraphic(b);
    b.Field("text", text);
    b.Field("fontSize", fontSize);
    // The names pair a row (upper, middle, lower) with a column (left, center, right). Data refers
    // to an alignment by these strings, so renaming one breaks the data that uses it.
    BindEnum(b, "alignment", alignment,
             {{"upperLeft", TextAlignment::UpperLeft}, {"upperCenter", TextAlignment::UpperCenter},
              {"upperRight", TextAlignment::UpperRight}, {"middleLeft", TextAlignment::MiddleLeft},
              {"middleCenter", TextAlignment::MiddleCenter}, {"middleRight", TextAlignment::MiddleRight},
              {"lowerLeft", TextAlignment::LowerLeft}, {"lowerCenter", TextAlignment::LowerCenter},
              {"lowerRight", TextAlignment::LowerRight}});
    b.Field("outlineColor", outlineColor);
    b.Field("outlineWidth", outlineWidth);
}

}  // namespace engine::ui
