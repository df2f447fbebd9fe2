/*
 * Wires the close button to the screen stack. HideCurrent closes whichever screen is on top, so
 * the panel has to be the top one when it is tapped.
 */
#include "game/ui/SettingPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SettingPanel);

void SettingPanel::OnStart() {
    if (!btnClose) return;
    btnClose->onClick.AddListener([] {
        if (auto* ui = UICtrl::Instance()) ui->HideCurrent(true, {}, true);
    });
}

void SettingPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnClose", btnClose);
}

}  // namespace Halvane::Brumalo
