#pragma once
// The base of the framework's and the game's UI components: its object's layout rectangle, found
// on first use, and size helpers that keep the anchors (UIExtension does the same on any box).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class UIComponent : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> layoutRect;   // its own object's box

    engine::ui::RectTransform& LayoutRect();   // added to the object when it has none
    void SetWidth(float width);
    void SetHeight(float height);
};
