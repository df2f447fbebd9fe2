/*
 * Opens the settings panel from a button and passes ride time on to the clock. Both parts are
 * optional: without the button nothing is wired, and without the clock a request for time is
 * dropped.
 */
#include "game/ui/IngamePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/ui/BoosterClock.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(IngamePanel);

// The clock's object is switched on first, so the time is added and the counting started on an
// active object.
void IngamePanel::ShowClock(float seconds) {
    if (!boosterClock) return;
    boosterClock->gameObject().SetActive(true);
    boosterClock->AddTime(seconds);
    boosterClock->StartCounting();
}

void IngamePanel::OnStart() {
    if (!settingButton) return;
    settingButton->onClick.AddListener([] {
        if (auto* ui = UICtrl::Instance()) ui->Show<SettingPanel>(true, {}, true, true);
    });
}

void IngamePanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("settingButton", settingButton);
    b.Field("boosterClock", boosterClock);
}

}  // namespace Halvane::Brumalo
