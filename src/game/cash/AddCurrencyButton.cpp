/*
 * On each press adds a fixed sum to the saved cash, through a listener set on the Button beside it
 * at start; with cheats off it destroys its own object and hooks up nothing.
 */
#include "game/cash/AddCurrencyButton.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "tesk/TeskConfig.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(AddCurrencyButton);

void AddCurrencyButton::OnStart() {
    if (!TeskConfig::CheatEnable) {
        engine::Engine::Instance().Destroy(&gameObject());
        return;
    }
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnPress(); });
}

void AddCurrencyButton::OnPress() {
    Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + CashPerPress, true);
}

}  // namespace Halvane::Brumalo
