#pragma once
// Opens the skin shop from a button of the home screen (nothing in the game's code opens it; the
// scene places this where the shop is reached).
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo::UI {

class SkinShopButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
