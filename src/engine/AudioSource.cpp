/*
 * Forwards a component's clip settings to the shared AudioPlayer, addressed by channel, so sources
 * on one channel act on the same playback.
 */
#include "engine/AudioSource.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
    if (clip.empty()) return;
    AudioPlayer::Instance().Play(channel, clip, volume, loop, true);
}

void AudioSource::PlayOneShot(const std::string& clipId, float oneShotVolume) {
    if (clipId.empty()) return;
    AudioPlayer::Instance().Play(channel, clipId, oneShotVolume, false, false);
}

void AudioSource::Stop() { AudioPlayer::Instance().Stop(channel); }
void AudioSource::Pause() { AudioPlayer::Instance().Pause(channel); }

// Another source may be using the same channel, so the channel's clip must match this one's before
// it counts as playing.
bool AudioSource::isPlaying() const {
    auto& state = AudioPlayer::Instance().Channel(channel);
    return state.clip == clip && AudioPlayer::Instance().IsPlaying(channel);
}

void AudioSource::Bind(FieldBinder& b) {
    // Starts from the current channel, so a binder that leaves the name untouched leaves the
    // channel as it was.
    std::string name = channel == AudioChannel::Music ? "music" : "effects";
    b.Field("channel", name);
    if (name == "music") channel = AudioChannel::Music;
    else if (name == "effects") channel = AudioChannel::Effects;
    else b.Fail("channel", "expected \"music\" or \"effects\"");
    b.Field("clip", clip);
    b.Field("volume", volume);
    b.Field("loop", loop);
}

}  // namespace engine
