/*
 * Shows one offer at a time, a booster's or a VIP guest's, and runs its callback when the player
 * accepts. SetPanelInfo fills the labels and stores the callback with its target; paying or a
 * watched ad leads to Accept, and Close follows. isBooster tells which pair of callback and target
 * is live, and waitingForAd holds back the buttons while an ad is pending.
 */
#include "game/ui/OfferPanel.h"

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/guests/CustomerVIP.h"
#include "game/progression/BoosterCollectable.h"
#include "game/ui/UICtrl.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(OfferPanel);

namespace {

// Writes the text even when the label is to be hidden, so a hidden label keeps nothing of the
// previous offer.
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text, bool shown) {
    if (!label) return;
    label->SetText(text);
    label->gameObject().SetActive(shown);
}

void ShowPart(const engine::Ref<engine::SceneObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void OfferPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("closeBtn", closeBtn);
    b.Field("useGoldBtn", useGoldBtn);
    b.Field("watchAdsBtn", watchAdsBtn);
    b.Field("titlePopup", titlePopup);
    b.Field("content", content);
    b.Field("value", value);
    b.Field("useTime", useTime);
    b.Field("avatar", avatar);
    b.Field("moneyUnitIcon", moneyUnitIcon);
    b.Field("useTimeBanner", useTimeBanner);
}

void OfferPanel::OnStart() {
    if (closeBtn) closeBtn->onClick.AddListener([this] { OnClose(); });
    if (useGoldBtn) useGoldBtn->onClick.AddListener([this] { OnPay(); });
    if (watchAdsBtn) watchAdsBtn->onClick.AddListener([this] { OnWatch(); });
}

// An amount of 50 reads "+50%" for a transport booster and "+50" for another, and 1.5 minutes
// reads "1.5m". The money icon and the time banner are never shown together: transport gets the
// banner, the rest the icon. A null booster is treated as not transport.
void OfferPanel::SetPanelInfo(const std::string& title, const std::string& text, uint64_t amount, float minutes,
                              const std::string& picture, std::function<void(BoosterCollectable*)> callback,
                              BoosterCollectable* booster) {
    const bool transport = booster && booster->Type() == BoosterType::Transport;
    SetText(titlePopup, title, true);
    SetText(content, text, true);
    SetText(value, transport ? fmt::format("+{0}%", amount) : fmt::format("+{0}", amount), true);
    SetText(useTime, fmt::format("{0}m", minutes), true);
    if (avatar) avatar->sprite = picture;
    removeOnCallBack = std::move(callback);
    boosterObj = booster;
    // The panel is reused, so the other kind's callback and target are dropped; otherwise they
    // would outlive their offer.
    vipCallback = nullptr;
    vip = nullptr;
    ShowPart(moneyUnitIcon, !transport);
    ShowPart(useTimeBanner, transport);
    isBooster = true;
}

// The guest's offer has no amount or time, so both labels are emptied and hidden along with the
// icon and the banner.
void OfferPanel::SetPanelInfo(const std::string& title, const std::string& text, const std::string& picture,
                              std::function<void(CustomerVIP*)> callback, CustomerVIP* guest) {
    SetText(titlePopup, title, true);
    SetText(content, text, true);
    SetText(value, "", false);
    SetText(useTime, "", false);
    if (avatar) avatar->sprite = picture;
    vipCallback = std::move(callback);
    vip = guest;
    removeOnCallBack = nullptr;
    boosterObj = nullptr;
    ShowPart(moneyUnitIcon, false);
    ShowPart(useTimeBanner, false);
    isBooster = false;
}

void OfferPanel::OnClose() {
    if (!waitingForAd) Close();
}

// The order of the cases matters: a guest's offer is accepted before a price is looked at, and a
// booster only after UseCash succeeds. A booster that is gone gets the same notice as one the
// player cannot afford. The panel closes in all three cases.
void OfferPanel::OnPay() {
    if (waitingForAd) return;
    Logs::Log("UseGold");
    if (!isBooster) Accept();
    else if (boosterObj && boosterObj->UseCash()) Accept();
    else if (auto* notice = NoticeText::Instance()) notice->ShowNotice(MoneyNotEnough, false);
    Close();
}

// The reward callback accepts and the closing one closes, so the panel goes away whether or not
// the ad was earned. Both test the Ref first, as the panel may be gone by then. waitingForAd is
// cleared before Close, leaving the buttons usable for the next offer.
void OfferPanel::OnWatch() {
    auto* ads = AdsManager::Instance();
    if (waitingForAd || !ads) return;
    waitingForAd = true;
    engine::Ref<OfferPanel> self(this);
    ads->ShowRewardVideo(
        Placement, [self] {
            if (self) self->Accept();
        },
        [self] {
            if (!self) return;
            self->waitingForAd = false;
            self->Close();
        },
        true);
}

// The callback gets whatever its Ref holds now, which may be null if the target has gone since the
// offer was made. Both callbacks are cleared after the call, so a callback must not put a new
// offer into this panel: its callback would be cleared as well.
void OfferPanel::Accept() {
    if (isBooster) {
        if (removeOnCallBack) removeOnCallBack(boosterObj.Get());
    } else if (vipCallback) {
        vipCallback(vip.Get());
    }
    // One offer, one acceptance: a second tap or a late ad finds nothing to take.
    removeOnCallBack = nullptr;
    vipCallback = nullptr;
}

void OfferPanel::Close() {
    if (auto* ui = UICtrl::Existing()) ui->Close(*this, false);
}

}  // namespace Halvane::Brumalo
