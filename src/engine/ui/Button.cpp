#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerDown(const PointerEvent&) {
    ++pressCount;
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (pressCount > 0) --pressCount;
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { onClick.Invoke(); }

// A hidden button's presses end without release events: the routing drops them too.
void Button::OnDisable() { pressCount = 0; }

void Button::Bind(FieldBinder& b) { BindSelectable(b); }

}  // namespace engine::ui
