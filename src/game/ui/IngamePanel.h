#pragma once
// The in-game screen: the HUD over the inn (the cash, the sakura level, the ride's clock, the
// camera tour's skip button) and the settings button, which opens the settings panel over it.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class BoosterClock;

class IngamePanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> settingButton;
    engine::Ref<BoosterClock> boosterClock;

    void ShowClock(float seconds);    // shows the ride's clock with `seconds` more

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
