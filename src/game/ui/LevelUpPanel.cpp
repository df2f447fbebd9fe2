/*
 * Pays a level-up reward once or twice over and then closes. SetPanelText sets the base amount,
 * the close and gold buttons pay at the tap, and the ad button pays from a callback. While an ad
 * is pending, waitingForAd blocks all three buttons, so one showing cannot pay through two of
 * them.
 */
#include "game/ui/LevelUpPanel.h"

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(LevelUpPanel);

void LevelUpPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("level", level);
    b.Field("rewardTxt", rewardTxt);
    b.Field("btnClose", btnClose);
    b.Field("btnGold", btnGold);
    b.Field("btnAds", btnAds);
}

void LevelUpPanel::OnStart() {
    if (btnClose) btnClose->onClick.AddListener([this] { OnClickCloseBtn(); });
    if (btnGold) btnGold->onClick.AddListener([this] { OnClickGoldBtn(); });
    if (btnAds) btnAds->onClick.AddListener([this] { OnClickAdsBtn(); });
}

// Must run before a button is tapped: the payouts use the reward stored here, which starts at 0.
void LevelUpPanel::SetPanelText(uint32_t newLevel, uint64_t newReward) {
    if (level) level->SetText(std::to_string(newLevel));
    if (rewardTxt) rewardTxt->SetText(std::to_string(newReward));
    reward = newReward;
}

void LevelUpPanel::OnClickCloseBtn() {
    if (!waitingForAd) PayAndClose(reward);
}

void LevelUpPanel::OnClickGoldBtn() {
    if (!waitingForAd) PayAndClose(2 * reward);
}

void LevelUpPanel::OnClickAdsBtn() {
    auto* ads = AdsManager::Instance();
    if (waitingForAd || !ads) return;
    waitingForAd = true;
    engine::Ref<LevelUpPanel> self(this);
    // Shared by both callbacks: the reward one sets it, so a second report pays nothing, and the
    // closing one reads it to choose between closing and staying open.
    auto paid = std::make_shared<bool>(false);
    // Fixed at the tap: a reward of 100 pays 200 even if SetPanelText runs during the ad.
    const uint64_t doubled = 2 * reward;
    // Paid when the ad is earned, closed when it closes; an ad not shown or not earned leaves the
    // panel open.
    ads->ShowRewardVideo(
        Placement, [self, paid, doubled] {
            if (!self || *paid) return;
            *paid = true;
            self->Pay(doubled);
        },
        [self, paid] {
            if (!self) return;
            // Cleared whether or not the ad paid, so that a panel left open takes taps again.
            self->waitingForAd = false;
            if (*paid) self->Close();
        },
        true);
}

// The cash is stored before the event is sent, and the event carries the amount added, not the new
// total.
void LevelUpPanel::Pay(uint64_t amount) {
    Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + amount, true);
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnCashGranted{IncomeSource::LevelUpPanel, amount});
}

void LevelUpPanel::Close() {
    if (auto* ui = UICtrl::Existing()) ui->Close(*this, false);
}

void LevelUpPanel::PayAndClose(uint64_t amount) {
    Pay(amount);
    Close();
}

}  // namespace Halvane::Brumalo
