#pragma once
// An item with a button: the header's cash and gem entries, whose plus buttons are reported.
#include "app/sound/ButtonEffect.h"
#include "game/ui/ItemUI.h"

namespace Halvane::Brumalo::UI {

class ButtonUI : public ItemUI {
public:
    static constexpr const char* PlusSuffix = "_plus";
    static constexpr const char* ScreenName = "Header";

    engine::Ref<Tesk::ButtonEffect> button;   // found on this object at first use

    Tesk::ButtonEffect* Button();
    void OnPlusButtonClick();   // reports "<object name>_plus" on the "Header" screen

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
