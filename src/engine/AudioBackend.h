#pragma once
// What plays sound: the silent recorder headless, a mixer on the desktop. Clips are named by id;
// the back end maps ids to sound files.
#include <string>

namespace engine {

enum class AudioChannel { Music, Effects };
constexpr int AudioChannelCount = 2;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // overrideCurrent: stop all of the channel and make this its current clip; otherwise play it
    // on top of whatever the channel plays. A looped clip plays until its channel is stopped.
    virtual void Play(AudioChannel channel, const std::string& clipId, float volume, bool loop,
                      bool overrideCurrent) = 0;
    virtual void Stop(AudioChannel channel) = 0;     // everything on the channel
    virtual void Pause(AudioChannel channel) = 0;    // everything on the channel, to resume later
    virtual void Resume(AudioChannel channel) = 0;
};

}  // namespace engine
