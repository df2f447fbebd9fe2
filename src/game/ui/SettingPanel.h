#pragma once
// The settings panel opened from the in-game screen: the sound, music and vibration switches (a
// SoundSetting group authored in it) and a close button that closes the top screen.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class SettingPanel : public Tesk::Frame {
public:
    engine::Ref<engine::ui::Button> btnClose;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
