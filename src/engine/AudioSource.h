#pragma once
// A scene object's voice on one audio channel: its current clip, volume and looping.
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioChannel channel = AudioChannel::Effects;
    std::string clip;      // empty: none
    float volume = 1;
    bool loop = false;

    void Play();                                                // the current clip from its start
    void PlayOneShot(const std::string& clipId, float oneShotVolume);  // on top, the clip unchanged
    void Stop();                                                // everything on the channel
    void Pause();
    bool isPlaying() const;

    void Bind(FieldBinder& binder) override;   // channel ("music" or "effects"), clip, volume, loop
};

}  // namespace engine
