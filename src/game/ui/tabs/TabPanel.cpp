/*
 * Going back mirrors a tap on the bar: the current screen is hidden, then this panel's own tab
 * button alone is put back to its closed look.
 */
#include "game/ui/tabs/TabPanel.h"

#include "engine/FieldBinder.h"
#include "game/ui/UICtrl.h"
#include "game/ui/tabs/NavigationBar.h"

namespace Halvane::Brumalo {

void TabPanel::OnStart() {
    if (btnBack) btnBack->AddListener([this] { OnBack(); });
}

void TabPanel::OnBack() {
    if (auto* ui = UICtrl::Instance()) ui->HideCurrent(false, {}, true);
    // A panel with no tab button bound still closes its screen.
    if (!btnMain) return;
    btnMain->SetInteractable(true);
    btnMain->SetSelecting(false, true);
    NavigationBar::ScaleEffectButton(btnMain.Get(), NavigationBar::TabWidth);
}

void TabPanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnBack", btnBack);
    b.Field("btnMain", btnMain);
}

}  // namespace Halvane::Brumalo
