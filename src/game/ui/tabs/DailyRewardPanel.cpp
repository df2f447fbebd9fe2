/*
 * Both buttons share one action: the click hides the current screen through UICtrl, which is
 * looked up at that moment, so nothing happens when it does not exist.
 */
#include "game/ui/tabs/DailyRewardPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(DailyRewardPanel);

void DailyRewardPanel::OnStart() {
    // A button left unbound in the scene is skipped.
    for (auto* b : {btnClaim.Get(), btnExtra.Get()})
        if (b)
            b->onClick.AddListener([] {
                if (auto* ui = UICtrl::Instance()) ui->HideCurrent(false, {}, true);
            });
}

void DailyRewardPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnClaim", btnClaim);
    b.Field("btnExtra", btnExtra);
}

}  // namespace Halvane::Brumalo
