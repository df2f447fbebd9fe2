/*
 * Forwards each size change to the box's own setter, which does the work.
 */
#include "app/screens/UIExtension.h"

#include "engine/ui/RectTransform.h"

void UIExtension::SetWidth(engine::ui::RectTransform& rect, float width) { rect.SetWidth(width); }
void UIExtension::SetHeight(engine::ui::RectTransform& rect, float height) { rect.SetHeight(height); }
