/*
 * Gives drawn widgets their final alpha, their rectangle and the binding of the fields they share,
 * which Image and Label read before their own.
 */
#include "engine/ui/Graphic.h"

#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

// A colour alpha of 0.5 under a single group at 0.5 draws at 0.25.
float Graphic::DrawAlpha() const { return color.a * CanvasGroup::AlphaAt(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::OnCreate() { RectTransform::Of(gameObject()); }

void Graphic::BindGraphic(FieldBinder& b) {
    b.Field("color", color);
    b.Field("raycastTarget", raycastTarget);
    BindEnabled(b, *this);
}

}  // namespace engine::ui
