/*
 * Opens the skin shop through the screen stack when its button is tapped. A button bound in the
 * scene is used first, and otherwise the one on the same object.
 */
#include "game/ui/SkinShopButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/ui/ShopSkinPanel.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(SkinShopButton);

void SkinShopButton::OnStart() {
    if (!button) button = GetComponent<engine::ui::Button>();
    if (button)
        button->onClick.AddListener([] {
            if (auto* ui = UICtrl::Instance()) ui->Show<ShopSkinPanel>(true, {}, true, true);
        });
}

void SkinShopButton::Bind(engine::FieldBinder& b) { b.Field("button", button); }

}  // namespace Halvane::Brumalo::UI
