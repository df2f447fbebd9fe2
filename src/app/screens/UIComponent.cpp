/*
 * Finds its object's box on first use and passes size changes on to UIExtension.
 */
#include "app/screens/UIComponent.h"

#include "app/screens/UIExtension.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(UIComponent);

engine::ui::RectTransform& UIComponent::LayoutRect() {
    // Kept after the first lookup; looked up again only if the Ref is empty.
    if (!layoutRect) layoutRect = &engine::ui::RectTransform::Of(gameObject());
    return *layoutRect;
}

void UIComponent::SetWidth(float width) { UIExtension::SetWidth(LayoutRect(), width); }
void UIComponent::SetHeight(float height) { UIExtension::SetHeight(LayoutRect(), height); }
