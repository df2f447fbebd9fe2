#pragma once
// A pressable widget. onPress runs when a pointer goes down on it, onRelease when that pointer
// comes up (wherever it is, or when a drag of a scroll list takes the pointer over), onClick when
// it comes up over the same button it went down on. A non-interactable button takes no press and
// gives no click; a press it already holds still gets its release.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    UiEvent<> onPress;
    UiEvent<> onRelease;
    UiEvent<> onClick;

    bool IsPressed() const { return pressCount > 0; }   // some pointer holds it down

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;

    void Bind(FieldBinder& binder) override;

private:
    int pressCount = 0;
};

}  // namespace engine::ui
