#pragma once
// A paid point on the floor: the player's payer (Upgrader) feeds cash into it while the player
// stands still inside its box volume; once the price is met the point carries out its purchase
// through its upgrade controller and hides. Five kinds derive from it (ExpandArea, ExpandRoom,
// UpgradeRoom, HireStaff, UpgradeStaff).
//
// Life of a point: hidden (object inactive) -> shown (the controller activated it and its kind's
// Show kept it; the label shows what is due) -> paying -> completed (inactive again). What is still
// owed lives in the inventory, keyed by (id, lv), so a partly paid point resumes after a restart.
//
// Rules beyond the payer's contract (tests/game/progression/UpgradePointTest.cpp):
// - A shown point that owes nothing completes at once: a zero price, an empty id, or a paid point
//   whose look was still being chosen when the game stopped. The payer never starts on it.
// - A room-order step whose purchase is already there (the room open, the level reached) hides and
//   moves the order on, so a position that was not saved after its purchase cannot stall the order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameEnums.h"
#include "game/progression/ConditionAllowUnlocking.h"
#include "game/world/Interfaces.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

class MapCtrl;
class UpgradeCtrl;

class AUpgrade : public engine::Component, public IInteractable {
public:
    static constexpr std::string_view UpgradeableTag = Tags::Upgradeable;
    static constexpr engine::Vector3 TourOffset{4, 5, 6};   // carried by every point's tour view

    engine::Ref<engine::BoxCollider> boxCollider;     // the point's volume; looked up at first use
    UpgradeType type = UpgradeType::ExpandArea;
    engine::Ref<engine::ui::Image> icon;              // authored picture; no logic reads it
    engine::Ref<engine::ui::Label> remainMoneyText;   // the price still due
    engine::Ref<engine::ui::Image> paidFill;          // fills with the share of the price paid
    engine::Ref<MapCtrl> mapCtrl;                     // found in the scene at the first run
    engine::Ref<UpgradeCtrl> upgradeCtrl;             // authored: the controller it reports to
    std::vector<ConditionAllowUnlocking> conditions;  // all must hold for the flow to show it
    std::string id;                                   // catalogue id bought or raised; set at the first run
    uint32_t lv = 0;                                  // catalogue level bought
    uint64_t cost = 0;                                // due when it last started or saved
    uint64_t remainMoney = 0;                         // due now

    // Up to 999 the number; from 1000 thousands to one decimal, ties to even, then "K": 1050 "1K", 1550 "1.6K".
    static std::string PriceText(uint64_t money);

    virtual void SetUpgradeInfo(UpgradeType upgradeType, uint64_t price);
    virtual void OnCompleted() = 0;              // the price is met (or nothing was due)
    virtual void StartUpgrade();                 // the payer begins paying this point
    virtual void OnUpgrading(uint64_t step);     // one step; never more than MoneyRemaining
    virtual void EndUpgrade();                   // the payer stopped: the remainder is saved (0 deletes it)
    virtual bool CheckToShow() = 0;              // there is still something to buy here
    virtual void ResolveTarget() = 0;            // sets id and lv from the target object

    void UpdateRemainMoneyText(uint64_t money);
    bool CheckCondition() const;                 // every condition, in order; none: true

    bool IsInteractEnable() const override;      // the box volume is on
    void OnInteract(IInteractable*) override {}
    void EnableInteract() override;
    void DisableInteract() override;

    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    bool IsPaying() const { return isPaying; }
    uint64_t MoneyRemaining() const { return remainMoney; }
    uint64_t InitMoney() const { return cost; }
    engine::BoxCollider* BoxCollider();

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;    // tag, map, id and level, the price due
    void OnEnable() override;   // the kind decides whether it stays shown

protected:
    virtual void Show();                     // base: hidden unless CheckToShow
    virtual bool AwaitingChoice() const { return false; }

    MapCtrl* Map();
    void Hide();                             // deactivates the point's own object
    void QueueForTour();                     // the point's view, once, on the camera tour
    void PassRoomStep();                     // already bought: hidden, and the room order moves on
    void DeleteSavedRecords() const;         // what is owed and any look choice still pending
    // The end of every purchase: the remainder saved, the point hidden, OnUpgradeDone sent. A point
    // that would still show after its purchase (nothing it names was opened) is completed for good,
    // so the re-check cannot sell it again.
    void FinishPurchase();

    bool completed = false;
    bool isPaying = false;

private:
    void CompleteIfFree();
    uint64_t fullPrice = 0;   // the catalogue price, for the fill
};

}  // namespace Halvane::Brumalo
