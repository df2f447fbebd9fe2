#pragma once
// The sound manager: music on one channel, effects on another (each new effect cuts the last),
// haptics, and the player's three switches kept in the plain preference store.
#include <cstdint>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "tesk/SingletonBehaviourResources.h"

namespace Tesk {

class SFX : public SingletonBehaviourResourcesDontDestroy<SFX> {
public:
    engine::Ref<engine::AudioSource> audioSourceBMG;   // the music channel
    engine::Ref<engine::AudioSource> audioSourceSFX;   // the effect channel

    static constexpr const char* MusicEnableKey = "MusicEnable";
    static constexpr const char* SoundEnableKey = "SoundEnable";
    static constexpr const char* VibrateEnableKey = "VibrateEnable";

    void PlaySound(int32_t eventId, float volume = 1, bool loop = false, bool overrideCurrent = false);
    void PlaySound(const std::string& clip, float volume, bool loop, bool overrideCurrent);
    void StopCurrentSound();
    void PlayBgMusic(int32_t eventId, float volume);
    void PlayBgMusic(const std::string& clip, float volume);
    void PauseBgMusic();
    void Vibrate(bool heavy);
    void VibrateSelection();

    // Read at every use; 1 is on, anything else off, absent is on.
    static bool MusicEnable();
    void SetMusicEnable(bool on);
    static bool SoundEnable();
    static void SetSoundEnable(bool on);
    static bool VibrateEnable();
    static void SetVibrateEnable(bool on);

    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override;
};

}  // namespace Tesk
