#pragma once
// An on/off switch flipped by a click. onValueChanged runs with the new value whenever it changes
// (a click or SetIsOn); SetIsOnWithoutNotify changes it quietly. The optional checkmark graphic is
// enabled exactly while the toggle is on.
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> checkmark;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void Bind(FieldBinder& binder) override;

private:
    void ShowCheckmark();
    bool isOn = false;
};

}  // namespace engine::ui
