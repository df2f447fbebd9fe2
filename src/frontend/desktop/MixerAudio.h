#pragma once
// The desktop sound: an AudioBackend over SDL2_mixer. Music and effects are two groups of mixer
// channels; clips are synthesised placeholders (ToneSynth), made at start for the known ids and on
// first use for any other.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/AudioBackend.h"

namespace frontend {

class MixerAudio : public engine::AudioBackend {
public:
    static constexpr int MusicChannels = 2;
    static constexpr int EffectChannels = 14;

    // Null when there is no audio device (the game then stays silent).
    static std::unique_ptr<MixerAudio> Open(const std::vector<std::string>& preload = {});
    // The clip ids the game's sound table names, plus the music.
    static std::vector<std::string> KnownClips();
    ~MixerAudio() override;

    void Play(engine::AudioChannel channel, const std::string& clipId, float volume, bool loop,
              bool overrideCurrent) override;
    void Stop(engine::AudioChannel channel) override;
    void Pause(engine::AudioChannel channel) override;
    void Resume(engine::AudioChannel channel) override;

    // The window went away (true) or came back: holds what sounds now and resumes exactly that.
    void Suspend(bool suspend);

    int Playing(engine::AudioChannel channel) const;   // mixer channels of the group sounding now
    int Paused(engine::AudioChannel channel) const;
    size_t ClipCount() const { return clips.size(); }

private:
    explicit MixerAudio(int sampleRate) : sampleRate(sampleRate) {}
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ClipFor(const std::string& id);
    static int First(engine::AudioChannel channel);
    static int Count(engine::AudioChannel channel);

    int sampleRate;
    bool suspended = false;
    std::vector<int> held;   // channels Suspend paused
    std::map<std::string, std::unique_ptr<Clip>> clips;
};

}  // namespace frontend
