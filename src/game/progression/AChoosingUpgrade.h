#pragma once
// What the room and staff upgrades share: once paid, the player picks a look before anything is
// bought. Paying in full saves a "paid, choice pending" record in the inventory, so a game that
// stops while the choice is open resumes the choice at the next start instead of asking for the
// price again; the record goes once the upgrade is applied.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "game/EventDefine.h"
#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

class AChoosingUpgrade : public AUpgrade {
public:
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
    virtual void ApplyChoice(uint32_t option) = 0;   // the purchase, with the chosen look
    virtual void AfterChoice() {}                    // once applied and hidden

private:
    engine::Routine ChooseVisual();
};

}  // namespace Halvane::Brumalo
