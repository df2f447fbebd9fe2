/*
 * Paints the three switches from SFX in OnStart and wires the buttons. A tap on a switch is
 * reported, then the setting is read from SFX, flipped and written back, and the picture and off
 * mark are redrawn from the new value. No copy of the settings is kept here, so SFX stays their
 * one source. OnStart also decides whether the pop-up stays visible.
 */
#include "game/ui/SettingPopup.h"

#include "analytics/Tracking.h"
#include "app/sound/SFX.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/ui/UICtrl.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(SettingPopup);

using Tesk::SFX;

namespace {
void Report(const char* button) {
    // Without a Tracking instance the tap goes unreported and the handler carries on.
    if (auto* tracking = Tracking::Instance()) tracking->LogButtonClick(button, SettingPopup::ScreenName);
}
}  // namespace

void SettingPopup::SetImg(engine::ui::Image* img, const std::vector<std::string>& sprite, bool enable) {
    if (!img) return;
    const size_t picture = enable ? 0 : 1;
    // A list with a single picture has none for the off state: the index 1 fails the test and the
    // image keeps what it shows, instead of reading past the end.
    if (picture < sprite.size()) img->sprite = sprite[picture];
}

void SettingPopup::ShowOffMark(size_t index, bool off) {
    // An index past the end of imgExit, such as 2 in a list of two, shows no mark.
    if (index < imgExit.size() && imgExit[index]) imgExit[index]->SetActive(off);
}

void SettingPopup::OnStart() {
    SetImg(imgSound.Get(), spriteSound, SFX::SoundEnable());
    SetImg(imgMusic.Get(), spriteMusic, SFX::MusicEnable());
    SetImg(imgVibrate.Get(), spriteVibrate, SFX::VibrateEnable());
    if (btnConfirm) btnConfirm->onClick.AddListener([this] { OnContinue(); });
    // Quit shares the confirm button's handler, so it too is reported as "Continue".
    if (btnQuit) btnQuit->onClick.AddListener([this] { OnContinue(); });
    if (btnMusic) btnMusic->onClick.AddListener([this] { OnMusic(); });
    if (btnSound) btnSound->onClick.AddListener([this] { OnSound(); });
    if (btnVibrate) btnVibrate->onClick.AddListener([this] { OnVibrate(); });
    // It starts hidden; the first run of a pop-up the stack is opening leaves it open.
    auto* ui = UICtrl::Instance();
    if (!ui || ui->Top() != this) gameObject().SetActive(false);
}

void SettingPopup::OnContinue() {
    Report("Continue");
    if (auto* ui = UICtrl::Instance()) ui->HideCurrent(true, {}, true);
}

void SettingPopup::OnSound() {
    Report("SFX");
    // The new value is held in a local so that the setting, the picture and the mark all follow
    // the same answer.
    const bool on = !SFX::SoundEnable();
    SFX::SetSoundEnable(on);
    SetImg(imgSound.Get(), spriteSound, on);
    ShowOffMark(0, !on);
}

void SettingPopup::OnMusic() {
    Report("BGM");
    const bool on = !SFX::MusicEnable();
    // This one goes through the SFX instance, as the call also acts on playback; the sound and
    // vibration setters are static.
    if (auto* sfx = SFX::Instance()) sfx->SetMusicEnable(on);   // starts or pauses the music
    SetImg(imgMusic.Get(), spriteMusic, on);
    ShowOffMark(1, !on);
}

void SettingPopup::OnVibrate() {
    Report("Vibration");
    const bool on = !SFX::VibrateEnable();
    SFX::SetVibrateEnable(on);
    SetImg(imgVibrate.Get(), spriteVibrate, on);
    ShowOffMark(2, !on);
}

void SettingPopup::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnConfirm", btnConfirm);
    b.Field("btnQuit", btnQuit);
    b.Field("btnSound", btnSound);
    b.Field("btnMusic", btnMusic);
    b.Field("btnVibrate", btnVibrate);
    b.Field("imgSound", imgSound);
    b.Field("spriteSound", spriteSound);
    b.Field("imgMusic", imgMusic);
    b.Field("spriteMusic", spriteMusic);
    b.Field("imgVibrate", imgVibrate);
    b.Field("spriteVibrate", spriteVibrate);
    b.Field("imgExit", imgExit);
}

}  // namespace Halvane::Brumalo::UI
