#pragma once
// Plays clips by id on two channels, music and effects, through a back end: the silent recorder
// by default (headless), a mixer that the desktop front end installs.
//
//   AudioPlayer::Instance().Play(AudioChannel::Effects, "CollectMoney", 1.0f);
//   AudioPlayer::Instance().Recorder()->Lines();   // in tests: {"Play Effects CollectMoney 1"}
//
// Each channel has a current clip, set by a play with overrideCurrent; plays without it sound on
// top and leave the current clip alone. The silent back end knows no clip lengths, so headless a
// current clip counts as playing until it is stopped, paused or replaced.
#include <array>
#include <memory>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/SilentAudio.h"

namespace engine {

class AudioPlayer {
public:
    struct ChannelState {
        std::string clip;       // the current clip; empty when none
        float volume = 1;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };

    static AudioPlayer& Instance();   // the current engine's; each engine starts silent and unrecorded

    AudioPlayer();
    ~AudioPlayer();                   // stops everything: a real back end falls silent with it

    void SetBackend(std::unique_ptr<AudioBackend> backend);   // null: back to the silent one
    AudioBackend& Backend() { return *backend; }
    SilentAudio* Recorder();          // the back end when it is the silent one, else null

    void Play(AudioChannel channel, const std::string& clipId, float volume = 1, bool loop = false,
              bool overrideCurrent = false);
    void Stop(AudioChannel channel);  // stops everything on the channel and forgets its current clip
    void StopAll();
    void Pause(AudioChannel channel); // keeps the current clip for Resume or a replay
    void Resume(AudioChannel channel);

    const ChannelState& Channel(AudioChannel channel) const { return channels[Index(channel)]; }
    bool IsPlaying(AudioChannel channel) const;   // a current clip, playing and not paused

private:
    static size_t Index(AudioChannel channel) { return static_cast<size_t>(channel); }

    std::unique_ptr<AudioBackend> backend;
    std::array<ChannelState, AudioChannelCount> channels;
};

}  // namespace engine
