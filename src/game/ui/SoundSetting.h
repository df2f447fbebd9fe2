#pragma once
// The settings panel's three switches (sound, music, vibration), each a button with on/off icons.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class SoundSetting : public engine::Component {
public:
    engine::Ref<engine::SceneObject> soundOn, soundOff, musicOn, musicOff, vibrateOn, vibrateOff;
    engine::Ref<engine::ui::Button> btnSound, btnMusic, btnVibrate;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;

    void OnSoundClicked();
    void OnMusicClicked();
    void OnVibrateClicked();

private:
    static void Show(engine::SceneObject* on, engine::SceneObject* off, bool isOn);
};

}  // namespace Halvane::Brumalo
