/*
 * Keeps the level label, the bar and the two totals in step with UserData. OnStart subscribes to
 * two events and draws once. OnSakuraChanged redraws the bar and the totals, while OnUpLevel fills
 * and opens the level-up panel and then redraws the level as well. Threshold supplies the next
 * level's goal from GameData.
 */
#include "game/ui/SakuraCurrencyListener.h"

#include <string>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SakuraCurrencyListener);

using Tesk::UserData;

void SakuraCurrencyListener::Bind(engine::FieldBinder& b) {
    b.Field("currencyText", currencyText);
    b.Field("progressBar", progressBar);
    b.Field("currentSakuraText", currentSakuraText);
    b.Field("nextLevelSakuraText", nextLevelSakuraText);
}

std::optional<uint32_t> SakuraCurrencyListener::Threshold(uint32_t level) {
    const auto* data = GameData::Instance();
    const auto* row = data ? data->FindSakuraRate(level) : nullptr;
    if (!row) return std::nullopt;
    return row->UpPoint();
}

void SakuraCurrencyListener::OnStart() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &SakuraCurrencyListener::LevelUp);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnSakuraChanged>(this, &SakuraCurrencyListener::OnCurrencyChange);
    // The events report later changes only, so the first values are drawn here.
    UpdateDisplay();
}

void SakuraCurrencyListener::UpdateDisplay() {
    if (currencyText) currencyText->SetText(std::to_string(UserData::CurrentSakuraLevel()));
    UpgradeProgress();
}

void SakuraCurrencyListener::OnCurrencyChange() { UpgradeProgress(); }

void SakuraCurrencyListener::UpgradeProgress() {
    const uint32_t total = UserData::CurrentSakura();
    const std::optional<uint32_t> next = Threshold(UserData::CurrentSakuraLevel() + 1);
    // A missing row and a threshold of 0 both count as the last level, which keeps the division
    // below from dividing by zero. With a total of 150 and a threshold of 200 the bar stands at
    // 0.75.
    const bool last = !next || *next == 0;
    if (progressBar)
        progressBar->SetFillAmount(last ? 1.0f : static_cast<float>(total) / static_cast<float>(*next));
    if (currentSakuraText) currentSakuraText->SetText(std::to_string(total));
    if (nextLevelSakuraText) nextLevelSakuraText->SetText(last ? MaxText : std::to_string(*next));
}

void SakuraCurrencyListener::LevelUp() {
    // Read from the store, so the level must already be raised when OnUpLevel is sent.
    const uint32_t level = UserData::CurrentSakuraLevel();
    const uint64_t reward = GameData::Instance() ? GameData::Instance()->GetSakuraRateOfLevel(level).Reward() : 0;
    // Existing rather than Instance, so that a world without a screen stack does not get an empty
    // one; the display is refreshed either way.
    if (auto* ui = UICtrl::Existing())
        if (auto* panel = ui->Get<LevelUpPanel>()) {
            panel->SetPanelText(level, reward);
            ui->Show<LevelUpPanel>(true, {}, true, true);
        }
    UpdateDisplay();
}

}  // namespace Halvane::Brumalo
