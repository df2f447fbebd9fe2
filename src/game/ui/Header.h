#pragma once
// The header: the inn level and the currencies. Each time it is enabled the gem and cash items
// show the stored amounts as plain digits (no separators: a known quirk, until the currency
// displays of those labels show the next change with theirs). An item that is not set is skipped.
// The level is a stand-in for the level slider of the sakura level (issue 24): a label reading
// "Lv.<level>", kept up to date on every level-up.
#include "app/screens/UIComponent.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/ui/ButtonUI.h"

namespace Halvane::Brumalo::UI {

class Header : public UIComponent {
public:
    engine::Ref<engine::ui::Label> levelInfo;   // stand-in for the LevelSlider
    engine::Ref<ButtonUI> gemItem;
    engine::Ref<ButtonUI> cashItem;

    void ShowLevel();

    void OnStart() override;
    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
