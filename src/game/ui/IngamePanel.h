#pragma once
// The in-game screen: the HUD over the inn (the cash, the camera tour's skip button), the
// settings button, which opens the settings panel over it, and the transport booster's clock.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/progression/BoosterClock.h"

namespace Halvane::Brumalo {

class IngamePanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> settingButton;
    engine::Ref<BoosterClock> clock;

    // Shows the booster clock with `seconds` more on the ride and starts its count-down again.
    void ShowClock(float seconds);

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
