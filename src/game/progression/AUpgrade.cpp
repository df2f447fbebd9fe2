/*
 * Carries what every paid point shares: working out the sum due, taking payment steps, showing the
 * rest and closing the purchase. The first run resolves the target, reads the debt from the
 * inventory and hands it to SetUpgradeInfo. A payment then goes through StartUpgrade, OnUpgrading
 * for each step and EndUpgrade, which saves the remainder. When remainMoney reaches 0 the kind's
 * OnCompleted runs, called from the last step or, if nothing was due, from CompleteIfFree.
 * remainMoney is the live debt; cost follows it only at the first run and at EndUpgrade.
 */
#include "game/progression/AUpgrade.h"

#include <cmath>

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/FieldBinder.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/progression/PlayTracking.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/map/MapCtrl.h"
#include "tesk/EventDispatcherExtension.h"
#include "tesk/Logs.h"

namespace Halvane::Brumalo {

using Tesk::UserData;

std::string AUpgrade::PriceText(uint64_t money) {
    if (money <= 999) return std::to_string(money);
    // Tenths of a thousand, the tie going to the even tenth (the default rounding mode).
    const double tenths = std::nearbyint(static_cast<double>(money) / 1000.0 * 10.0);
    // K is the largest unit: 999999 rounds to 10000 tenths and reads "1000K".
    return fmt::format("{}K", tenths / 10.0);
}

void AUpgrade::Bind(engine::FieldBinder& b) {
    b.Field("boxCollider", boxCollider);
    b.Field("upgradeType", type);   // "type" names the component in scene files
    b.Field("icon", icon);
    b.Field("remainMoneyText", remainMoneyText);
    b.Field("paidFill", paidFill);
    b.Field("mapCtrl", mapCtrl);
    b.Field("upgradeCtrl", upgradeCtrl);
    b.Field("conditions", conditions);
}

engine::BoxCollider* AUpgrade::BoxCollider() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    return boxCollider.Get();
}

bool AUpgrade::IsInteractEnable() const {
    // The lookup caches its result in boxCollider, so this const query has to cast the const away.
    auto* box = const_cast<AUpgrade*>(this)->BoxCollider();
    return box && box->enabled();
}

void AUpgrade::EnableInteract() {
    if (auto* box = BoxCollider()) box->SetEnabled(true);
}

void AUpgrade::DisableInteract() {
    if (auto* box = BoxCollider()) box->SetEnabled(false);
}

MapCtrl* AUpgrade::Map() {
    // A failed search is not remembered; the next call searches again.
    if (!mapCtrl)
        if (auto* found = scene().FindObjectOfType<MapCtrl>(true)) mapCtrl = found;
    return mapCtrl.Get();
}

void AUpgrade::OnStart() {
    gameObject().tag = Tags::Upgradeable;
    Map();
    // The inventory and the catalogue are keyed by id and lv, so the target must be resolved
    // before any price is read.
    ResolveTarget();
    auto inventory = UserData::Inventory();
    // A paid point whose look was not chosen yet owes nothing: the choice resumes at once.
    const uint64_t price = inventory.HasPendingChoice(id, lv) ? 0 : inventory.GetCostToUnlock(id, lv);
    // Set before SetUpgradeInfo, which redraws the fill from it. With 200 still owed on a level
    // priced 500, price is 200 and fullPrice 500, so the fill starts at 0.6.
    fullPrice = price;
    if (price > 0)
        if (const auto* level = GameData::Instance()->GetObject(id, lv)) fullPrice = level->unlockCost;
    cost = price;
    SetUpgradeInfo(type, price);
    CompleteIfFree();
}

void AUpgrade::OnEnable() {
    Show();
    // Show may just have deactivated the object; CompleteIfFree then stops at its activity check.
    CompleteIfFree();
}

void AUpgrade::Show() {
    if (!CheckToShow()) Hide();
}

void AUpgrade::CompleteIfFree() {
    // Before the first run the price is not known yet; that run asks again.
    if (!HasStarted() || !gameObject().activeInHierarchy()) return;
    // A point whose look is still being chosen also owes 0; without AwaitingChoice, each enabling
    // would complete it again.
    if (completed || remainMoney != 0 || AwaitingChoice()) return;
    OnCompleted();
    UpdateRemainMoneyText(remainMoney);
}

void AUpgrade::SetUpgradeInfo(UpgradeType upgradeType, uint64_t price) {
    type = upgradeType;
    completed = false;
    isPaying = false;
    remainMoney = price;
    UpdateRemainMoneyText(remainMoney);
}

void AUpgrade::StartUpgrade() { isPaying = true; }

void AUpgrade::OnUpgrading(uint64_t step) {
    if (!isPaying || completed) return;
    // The amounts are unsigned, so a larger step would wrap remainMoney to a huge debt. It is
    // refused whole, not cut down to what is due.
    if (step > remainMoney) {
        ::Logs::LogError(fmt::format("[Upgrade] {} lv {}: a step of {} is more than the {} due", id, lv, step, remainMoney));
        return;
    }
    remainMoney -= step;
    if (remainMoney == 0) OnCompleted();
    UpdateRemainMoneyText(remainMoney);
}

void AUpgrade::EndUpgrade() {
    cost = remainMoney;
    UserData::Inventory().UpdateUpgradingObjectData(id, lv, cost);
}

void AUpgrade::UpdateRemainMoneyText(uint64_t money) {
    if (remainMoneyText) remainMoneyText->SetText(PriceText(money));
    if (paidFill) {
        // A saved debt can exceed the catalogue price; the cap keeps the unsigned subtraction
        // below from wrapping and shows such a point as unpaid.
        const uint64_t due = std::min(money, fullPrice);
        paidFill->SetFillAmount(fullPrice == 0 ? 1.0f : static_cast<float>(fullPrice - due) / static_cast<float>(fullPrice));
    }
}

bool AUpgrade::CheckCondition() const {
    for (const auto& condition : conditions) {
        // This id stands for the player's sakura level, which is compared directly and not looked
        // up in the catalogue.
        if (condition.id == ConditionAllowUnlocking::SakuraId) {
            if (UserData::CurrentSakuraLevel() < condition.level) return false;
            continue;
        }
        const auto* level = GameData::Instance()->GetObject(condition.id, condition.level);
        // An object the catalogue does not hold counts as a condition not met.
        if (!level || !level->unlocked) return false;
    }
    return true;
}

void AUpgrade::Hide() { gameObject().SetActive(false); }

void AUpgrade::QueueForTour() {
    if (auto* tour = TutorialCamFollow::Instance()) tour->AddToShow(View{engine::Ref<engine::Transform>(&transform()), TourOffset});
}

void AUpgrade::PassRoomStep() {
    Hide();
    ResolveTarget();   // the enable hook may run before the first run
    DeleteSavedRecords();
    // Only the point the order currently stands on may advance it; another point found already
    // bought must not skip a step.
    if (upgradeCtrl && upgradeCtrl->IsCurrentRoomStep(&gameObject())) upgradeCtrl->ShowNextUpgradeRoomBox();
}

void AUpgrade::FinishPurchase() {
    EndUpgrade();
    if (CheckToShow()) completed = true;
    Hide();
    PlayTracking::ReportPurchase(*this);
    // Sent last, so listeners find the remainder saved and the point already hidden.
    Tesk::EventDispatcherExtension::Dispatch<EventDefine::OnUpgradeDone>(this);
}

void AUpgrade::DeleteSavedRecords() const {
    auto inventory = UserData::Inventory();
    inventory.DeleteUpgradedObject(id, lv);
    inventory.DeletePendingChoice(id, lv);
}

}  // namespace Halvane::Brumalo
