#pragma once
// A button of the selection bar: selected, its icon grows to full size and its background fades
// in; unselected, the icon shrinks to 0.8 and the background fades out.
#include "engine/Ref.h"
#include "game/ui/ButtonUI.h"

namespace Halvane::Brumalo::UI {

class NavigationButton : public ButtonUI {
public:
    static constexpr float IconScaleSeconds = 0.5f;
    static constexpr float BackgroundFadeSeconds = 0.1f;

    engine::Ref<engine::SceneObject> clickObj;   // not read
    bool isAvailable = true;
    bool isSelected = false;

    bool IsAvailable() const { return isAvailable; }
    void SetItemSelected(bool on);
    void DoScaleIcon(float s);
    void EnabaleBackGround(bool on);
    void SetInteractButton(bool) {}   // does nothing

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
