#pragma once
// The header: the inn level and the currencies. Each time it is enabled the gem and cash items
// show the stored amounts as plain digits (no separators: a known quirk, until the currency
// displays of those labels show the next change with theirs). An item that is not set is skipped.
// The inn level is the level slider's to show (it follows the sakura itself); the in-game sakura
// display shows it in the inn, so the shipped header leaves it unset.
#include "app/screens/UIComponent.h"
#include "engine/Ref.h"
#include "game/ui/ButtonUI.h"
#include "game/ui/LevelSlider.h"

namespace Halvane::Brumalo::UI {

class Header : public UIComponent {
public:
    engine::Ref<LevelSlider> levelInfo;
    engine::Ref<ButtonUI> gemItem;
    engine::Ref<ButtonUI> cashItem;

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
