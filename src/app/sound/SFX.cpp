/*
 * Turns sound ids into clips through the sound table, plays them on an effect source and a music
 * source, and passes haptics to the device. The id overloads resolve the clip and hand on to the
 * clip overloads, which check the switch, the clip and the source before touching anything. The
 * switches live in the preferences and not in this object, so a change counts from the next call.
 */
#include "app/sound/SFX.h"

#include "app/sound/SoundData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Haptics.h"
#include "engine/Prefs.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(SFX);

namespace {
bool Switch(const char* key) { return engine::Prefs::Current().GetInt(key, 1) == 1; }
void Store(const char* key, bool on) { engine::Prefs::Current().SetInt(key, on ? 1 : 0); }
std::string ClipOf(int32_t eventId) {
    auto* table = SoundData::Instance();
    // A missing table and an unknown id both give empty text, which the play methods ignore, so a
    // bad id means silence and not an error.
    if (!table) return {};
    return table->GetSound(eventId).value_or("");
}
}  // namespace

void SFX::OnAwake() {
    // Going through PlayBgMusic puts the clip already set on the source under the music switch as
    // well.
    if (audioSourceBMG) PlayBgMusic(audioSourceBMG->clip, audioSourceBMG->volume);
}

void SFX::PlaySound(int32_t eventId, float volume, bool loop, bool overrideCurrent) {
    PlaySound(ClipOf(eventId), volume, loop, overrideCurrent);
}

void SFX::PlaySound(const std::string& clip, float volume, bool loop, bool overrideCurrent) {
    if (!SoundEnable() || clip.empty() || !audioSourceSFX) return;
    audioSourceSFX->Stop();
    // Only a looped or overriding sound is stored on the source. A plain one, such as the button
    // click, goes out as a one-shot with its own volume.
    if (!loop && !overrideCurrent) {
        audioSourceSFX->PlayOneShot(clip, volume);
        return;
    }
    audioSourceSFX->clip = clip;
    audioSourceSFX->loop = loop;
    audioSourceSFX->Play();  // at the channel's own volume
}

void SFX::StopCurrentSound() {
    if (!audioSourceSFX) return;
    audioSourceSFX->Stop();
    // Clip and loop are reset too, so no looped sound stays set on the source.
    audioSourceSFX->clip.clear();
    audioSourceSFX->loop = false;
}

void SFX::PlayBgMusic(int32_t eventId, float volume) {
    auto clip = ClipOf(eventId);
    // An id without a clip leaves the music already playing as it is.
    if (!clip.empty()) PlayBgMusic(clip, volume);
}

void SFX::PlayBgMusic(const std::string& clip, float volume) {
    if (!MusicEnable() || !audioSourceBMG || clip.empty()) return;
    audioSourceBMG->clip = clip;
    audioSourceBMG->volume = volume;
    audioSourceBMG->Play();
}

void SFX::PauseBgMusic() {
    if (audioSourceBMG) audioSourceBMG->Pause();
}

void SFX::Vibrate(bool heavy) {
    if (!VibrateEnable()) return;
    if (heavy) engine::Haptics::Instance().Heavy();
    else engine::Haptics::Instance().Light();
}

void SFX::VibrateSelection() {
    if (VibrateEnable()) engine::Haptics::Instance().Selection();
}

bool SFX::MusicEnable() { return Switch(MusicEnableKey); }
bool SFX::SoundEnable() { return Switch(SoundEnableKey); }
bool SFX::VibrateEnable() { return Switch(VibrateEnableKey); }
void SFX::SetSoundEnable(bool on) { Store(SoundEnableKey, on); }
void SFX::SetVibrateEnable(bool on) { Store(VibrateEnableKey, on); }

void SFX::SetMusicEnable(bool on) {
    // Saved before the source is checked, so the choice is kept even when there is no music
    // source.
    Store(MusicEnableKey, on);
    if (!audioSourceBMG) return;
    // Starts the clip the source already holds; switching off pauses and leaves that clip in
    // place.
    if (on) audioSourceBMG->Play();
    else audioSourceBMG->Pause();
}

void SFX::Bind(engine::FieldBinder& b) {
    b.Field("audioSourceBMG", audioSourceBMG);
    b.Field("audioSourceSFX", audioSourceSFX);
}

}  // namespace Tesk
