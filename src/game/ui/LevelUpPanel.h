#pragma once
// The level-up panel, opened by the level display when the inn reaches a level (the level's own
// reward is already paid by then). It offers a further payout: CLAIM pays the reward once more,
// the gold button twice (it spends nothing: the game has no gem income), an advertisement twice
// once watched to the end. Every payout closes the panel at once, without animation.
//
// Mend: with no advertisement ready (or one closed before its end) the panel used to close with
// no payout at all. It now stays open, the ads layer having shown "AD NOT AVAILABLE!", so the
// player can still claim.
#include <cstdint>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class LevelUpPanel : public Tesk::Frame {
public:
    static constexpr const char* Placement = "levelup";

    engine::Ref<engine::ui::Label> level;
    engine::Ref<engine::ui::Label> rewardTxt;
    engine::Ref<engine::ui::Button> btnClose, btnGold, btnAds;
    uint64_t reward = 0;            // the payout's base, as shown

    void SetPanelText(uint32_t level, uint64_t reward);
    void OnClickCloseBtn();         // pays reward
    void OnClickGoldBtn();          // pays 2 x reward, spends nothing
    void OnClickAdsBtn();           // pays 2 x reward once an ad was watched
    bool WaitingForAd() const { return waitingForAd; }

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void Pay(uint64_t amount);
    void Close();
    void PayAndClose(uint64_t amount);

    bool waitingForAd = false;
};

}  // namespace Halvane::Brumalo
