/*
 * Connects three buttons to the sound, music and vibration settings held by SFX. At start it hooks
 * up the clicks and corrects the icons; after that each click reads the current setting, asks for
 * its opposite and redraws the icon pair. No copy of the state is kept here, so a click works from
 * what SFX reports.
 */
#include "game/ui/SoundSetting.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SoundSetting);

using Tesk::SFX;

// At most one icon of a pair is shown: isOn true activates the first and hides the second. Either
// may be unset.
void SoundSetting::Show(engine::SceneObject* on, engine::SceneObject* off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void SoundSetting::OnStart() {
    if (btnSound) btnSound->onClick.AddListener([this] { OnSoundClicked(); });
    if (btnMusic) btnMusic->onClick.AddListener([this] { OnMusicClicked(); });
    if (btnVibrate) btnVibrate->onClick.AddListener([this] { OnVibrateClicked(); });
    // Only switches that are off change their icons; the authored icons show "on".
    if (!SFX::SoundEnable()) Show(soundOn.Get(), soundOff.Get(), false);
    if (!SFX::MusicEnable()) Show(musicOn.Get(), musicOff.Get(), false);
    if (!SFX::VibrateEnable()) Show(vibrateOn.Get(), vibrateOff.Get(), false);
}

void SoundSetting::OnSoundClicked() {
    bool on = !SFX::SoundEnable();
    SFX::SetSoundEnable(on);
    Show(soundOn.Get(), soundOff.Get(), on);
}

void SoundSetting::OnMusicClicked() {
    bool on = !SFX::MusicEnable();
    // Music goes through the live instance because the switch must also start or pause the track,
    // not just change a flag.
    if (auto* sfx = SFX::Instance()) {
        sfx->SetMusicEnable(on);
        if (on) sfx->PlayBgMusic(Tesk::SoundEvent::BGM, 1);
        else sfx->PauseBgMusic();
    }
    Show(musicOn.Get(), musicOff.Get(), on);
}

void SoundSetting::OnVibrateClicked() {
    bool on = !SFX::VibrateEnable();
    SFX::SetVibrateEnable(on);
    Show(vibrateOn.Get(), vibrateOff.Get(), on);
}

void SoundSetting::Bind(engine::FieldBinder& b) {
    b.Field("soundOn", soundOn);
    b.Field("soundOff", soundOff);
    b.Field("musicOn", musicOn);
    b.Field("musicOff", musicOff);
    b.Field("vibrateOn", vibrateOn);
    b.Field("vibrateOff", vibrateOff);
    b.Field("btnSound", btnSound);
    b.Field("btnMusic", btnMusic);
    b.Field("btnVibrate", btnVibrate);
}

}  // namespace Halvane::Brumalo
