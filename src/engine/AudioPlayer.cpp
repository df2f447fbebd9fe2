/*
 * Keeps a record of each channel's current clip and passes every play, stop, pause and resume on
 * to the back end. The record is updated before the back end is called, and IsPlaying answers from
 * it alone.
 */
#include "engine/AudioPlayer.h"

#include "engine/Engine.h"

namespace engine {

AudioPlayer& AudioPlayer::Instance() { return Engine::Instance().audio(); }

AudioPlayer::AudioPlayer() : backend(std::make_unique<SilentAudio>()) {}

// Members are destroyed after this body, so the back end is still there to receive the stops.
AudioPlayer::~AudioPlayer() { StopAll(); }

void AudioPlayer::SetBackend(std::unique_ptr<AudioBackend> b) {
    // Null is replaced, so the other methods can use the back end without a check.
    backend = b ? std::move(b) : std::make_unique<SilentAudio>();
}

SilentAudio* AudioPlayer::Recorder() { return dynamic_cast<SilentAudio*>(backend.get()); }

void AudioPlayer::Play(AudioChannel channel, const std::string& clipId, float volume, bool loop,
                       bool overrideCurrent) {
    // A new current clip also ends a pause left from the one before.
    if (overrideCurrent) channels[Index(channel)] = {clipId, volume, loop, true, false};
    backend->Play(channel, clipId, volume, loop, overrideCurrent);
}

void AudioPlayer::Stop(AudioChannel channel) {
    ChannelState& c = channels[Index(channel)];
    c.clip.clear();
    c.loop = false;
    c.playing = false;
    c.paused = false;
    backend->Stop(channel);
}

void AudioPlayer::StopAll() {
    // The cast relies on the channel values running from 0 without gaps up to AudioChannelCount.
    for (int i = 0; i < AudioChannelCount; ++i) Stop(static_cast<AudioChannel>(i));
}

void AudioPlayer::Pause(AudioChannel channel) {
    ChannelState& c = channels[Index(channel)];
    // Pausing a channel with no current clip leaves no paused mark behind.
    if (c.playing) c.paused = true;
    backend->Pause(channel);
}

void AudioPlayer::Resume(AudioChannel channel) {
    channels[Index(channel)].paused = false;
    backend->Resume(channel);
}

bool AudioPlayer::IsPlaying(AudioChannel channel) const {
    const ChannelState& c = channels[Index(channel)];
    return c.playing && !c.paused && !c.clip.empty();
}

}  // namespace engine
