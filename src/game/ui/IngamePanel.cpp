#include "game/ui/IngamePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(IngamePanel);

void IngamePanel::ShowClock(float seconds) {
    if (!clock) return;
    clock->gameObject().SetActive(true);
    clock->AddTime(seconds);
    clock->StartCounting();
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
    b.Field("clock", clock);
}

}  // namespace Halvane::Brumalo
