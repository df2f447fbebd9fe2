#pragma once
// What the room and staff upgrades share: once paid, the player picks a look on the look-choice
// panel (UpgradeRoomPanel) before anything is bought. Paying in full saves a "paid, choice
// pending" record in the inventory, so a game that stops while the choice is open shows the panel
// again at the next start instead of asking for the price again; the record goes once the upgrade
// is applied.
//
// The panel is shown for this point only while no other panel is open, and shown again whenever
// it was closed without a choice (another panel opened over it), so a choice is never lost; it
// answers only the point it is open for.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/EventDefine.h"
#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

class LevelInfo;
class UpgradeRoomPanel;

class AChoosingUpgrade : public AUpgrade {
public:
    static constexpr uint32_t VipLook = 3;

    uint32_t nextLv = 0;                      // the level reached
    engine::Ref<engine::ui::Label> lvText;    // "Lv.{0}"
    bool isChoosing = false;                  // paid, the look not chosen yet
    uint32_t chosenOption = 0;                // 1-based look

    void OnCompleted() override;
    void CloseOptionPanel(const EventDefine::OnChosenVisualOption& e);

    void Bind(engine::FieldBinder& binder) override;

protected:
    bool AwaitingChoice() const override { return isChoosing; }
    void ShowLevel();
    virtual void PrepareChoice() {}
    // The cards' sakura: the free looks' and the VIP look's; and the VIP look's gold.
    virtual uint32_t FreeSakura() const = 0;
    virtual uint32_t VipSakura() const = 0;
    virtual int32_t VipGold() const = 0;
    virtual void ApplyChoice(uint32_t option) = 0;   // the purchase, with the chosen look
    virtual void AfterChoice() {}                    // once applied and hidden

private:
    engine::Routine ChooseVisual();
    void OfferChoice();                              // shows the panel for this point if it can
    void FillPanel(UpgradeRoomPanel& panel) const;
};

}  // namespace Halvane::Brumalo
