/*
 * Holds an on/off state, mirrors it in the checkmark's enabled switch and reports changes to
 * listeners. Clicks go through SetIsOn; Bind sets the state directly, without an event, and
 * OnEnable shows it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    // Runs after the checkmark is updated, so listeners see both in the new state.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) { SetIsOn(!isOn); }

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::Bind(FieldBinder& b) {
    BindSelectable(b);
    b.Field("isOn", isOn);
    b.Field("checkmark", checkmark);
}

}  // namespace engine::ui
