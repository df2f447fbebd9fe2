#pragma once
// The headless audio back end: plays nothing and records every request in order for tests.
#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class SilentAudio : public AudioBackend {
public:
    enum class Action { Play, Stop, Pause, Resume };
    struct Entry {
        Action action = Action::Play;
        AudioChannel channel = AudioChannel::Effects;
        std::string clip;            // Play only
        float volume = 0;            // Play only
        bool loop = false;           // Play only
        bool overrideCurrent = false;   // Play only
        bool operator==(const Entry&) const = default;
        std::string ToString() const;   // e.g. "Play Effects CollectMoney 1 loop override"
        friend std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << e.ToString(); }
    };
    // Long headless runs play for hours: only the latest entries are kept.
    static constexpr size_t MaxEntries = 4096;

    void Play(AudioChannel channel, const std::string& clipId, float volume, bool loop, bool overrideCurrent) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel) override;
    void Resume(AudioChannel channel) override;

    const std::deque<Entry>& Entries() const { return entries; }
    std::vector<std::string> Lines() const;        // ToString of every kept entry
    std::vector<std::string> PlayedClips() const;  // clip ids of the kept plays, in order
    size_t Total() const { return total; }         // entries ever recorded, dropped ones included
    void Clear();

private:
    static Entry Only(Action action, AudioChannel channel);   // an entry without clip fields
    void Record(Entry entry);
    std::deque<Entry> entries;
    size_t total = 0;
};

}  // namespace engine
