/*
 * Each frame Update finds the panel on top, waits until it has been up for reactTime, and hands it
 * to Decide, which picks a button by the kind of panel and the persona's choice and presses it
 * through Tap. An ad tap leaves a flag behind, and the next look at a panel checks whether the ad
 * was refused. A refusal moves refusedAt, which both Decide and Wants read through AdsRefused, so
 * the ads persona changes its ways in both at once.
 */
#include "frontend/sim/PanelHands.h"

#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "app/overlays/NoticeText.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/BoosterCollectable.h"
#include "game/ui/LevelUpPanel.h"
#include "game/ui/OfferPanel.h"
#include "game/ui/UICtrl.h"
#include "game/ui/UpgradeRoomPanel.h"

namespace frontend {

using namespace Halvane::Brumalo;

namespace {

constexpr int HandPointer = 9;   // a finger of its own, apart from the joystick's

}  // namespace

PanelHands::PanelHands(PanelChoice choice, Say say) : who(choice), say(std::move(say)) {}

// refusedAt starts at -1e9, so a new game counts as not refused. After a refusal at 1000 this
// holds until just before 1300.
bool PanelHands::AdsRefused() const { return engine::Time::time() - refusedAt < AdPause; }

bool PanelHands::Wants(const BoosterCollectable& booster, uint64_t cash) const {
    const bool ad = who == PanelChoice::Ads && !AdsRefused();
    if (booster.Type() == BoosterType::Money) return ad;
    return ad || cash >= booster.value;
}

bool PanelHands::Tap(engine::ui::Button* button) {
    // True means only that a press was sent; callers count a tap by it and fall back to another
    // button on false.
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    auto& ui = engine::ui::UiSystem::Instance();
    // The rectangle read next depends on the layout, so it is brought up to date first.
    ui.Layout();
    const auto r = engine::ui::RectTransform::Of(button->gameObject()).ScreenRect();
    const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    ui.PointerDown(HandPointer, middle);
    ui.PointerUp(HandPointer, middle);
    return true;
}

void PanelHands::NoteRefusal() {
    refusedAt = engine::Time::time();
    ++taps.adsRefused;
    if (say) say("autopilot: no advertisement to watch; plays plain for a while");
}

bool PanelHands::Update() {
    auto* ui = UICtrl::Existing();
    if (!ui || !ui->HasActiving()) {
        // Forgotten, so that the same panel opened again gets its full reactTime.
        seen = nullptr;
        return false;
    }
    Tesk::Frame* top = ui->Top();
    if (!top) return false;
    const double now = engine::Time::time();
    if (seen.Get() != top) {
        seen = top;
        seenAt = now;
    }
    if (ui->IsBusy() || now - seenAt < reactTime) return true;
    // Looked at one reactTime after the ad tap, and before Decide, so that a refusal noted here
    // already steers this tap.
    if (tappedAd) {
        tappedAd = false;
        auto* notice = NoticeText::Instance();
        if (notice && notice->noticeText && notice->noticeText->text == AdsManager::AdNotAvailable) NoteRefusal();
    }
    Decide(*top);
    seenAt = now;   // a panel still up after the tap (an ad refused) is looked at again
    return true;
}

void PanelHands::Decide(Tesk::Frame& top) {
    const bool ads = who == PanelChoice::Ads && !AdsRefused();
    auto tapAd = [this](engine::ui::Button* b) {
        tappedAd = Tap(b);
        return tappedAd;
    };
    if (auto* levelUp = dynamic_cast<LevelUpPanel*>(&top)) {
        // The ad is still awaited, so nothing is pressed.
        if (levelUp->WaitingForAd()) return;
        if (ads && tapAd(levelUp->btnAds.Get())) return;
        if (Tap(who == PanelChoice::Gold ? levelUp->btnGold.Get() : levelUp->btnClose.Get())) ++taps.levelUps;
        return;
    }
    if (auto* looks = dynamic_cast<UpgradeRoomPanel*>(&top)) {
        if (ads && looks->optionVIP && tapAd(looks->optionVIP->watchAdsBtn.Get())) return;
        engine::ui::Button* pick = nullptr;
        // Gold falls back to a free look when there is no VIP option. Free looks alternate: the
        // first pick is option1, the second option2.
        if (who == PanelChoice::Gold && looks->optionVIP) pick = looks->optionVIP->useGoldBtn.Get();
        else if (auto& free = ++looksChosen % 2 ? looks->option1 : looks->option2) pick = free->getBtn.Get();
        if (Tap(pick)) ++taps.looks;
        return;
    }
    if (auto* offer = dynamic_cast<OfferPanel*>(&top)) {
        if (!offer->isBooster) {
            if (ads && tapAd(offer->watchAdsBtn.Get())) return;
            if (Tap(offer->useGoldBtn.Get())) ++taps.vips;
            return;
        }
        BoosterCollectable* booster = offer->boosterObj.Get();
        if (ads && tapAd(offer->watchAdsBtn.Get())) return;
        // Other boosters, and rides the cash does not cover, are closed below.
        if (booster && booster->Type() == BoosterType::Transport && Tesk::UserData::CurrentCash() >= booster->value &&
            Tap(offer->useGoldBtn.Get())) {
            ++taps.boosters;
            return;
        }
        Tap(offer->closeBtn.Get());
        return;
    }
    // Not a panel it plays: closed, as the back key would.
    if (auto* ui = UICtrl::Existing()) ui->Close(top, true);
}

}  // namespace frontend
