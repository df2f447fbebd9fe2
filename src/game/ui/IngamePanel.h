#pragma once
// The in-game screen: the HUD over the inn (the cash, the camera tour's skip button) and the
// settings button, which opens the settings panel over it. The booster clock is a stand-in until
// the boosters land: ShowClock records what it was asked to show.
#include <vector>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class IngamePanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> settingButton;
    std::vector<float> shownClocks;   // stand-in for the booster clock: seconds of every ShowClock call

    void ShowClock(float seconds);    // shows the booster clock with `seconds` more

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
