/*
 * Stands in for sound output by writing each request down. Play, Stop, Pause and Resume all go
 * through Record, which keeps a bounded queue and a running total; Lines and PlayedClips work from
 * that queue alone, so they miss entries already dropped.
 */
#include "engine/SilentAudio.h"

#include <fmt/format.h>

namespace engine {

namespace {
const char* ActionName(SilentAudio::Action a) {
    switch (a) {
    case SilentAudio::Action::Play: return "Play";
    case SilentAudio::Action::Stop: return "Stop";
    case SilentAudio::Action::Pause: return "Pause";
    case SilentAudio::Action::Resume: return "Resume";
    }
    return "?";
}
const char* ChannelName(AudioChannel c) { return c == AudioChannel::Music ? "Music" : "Effects"; }
}  // namespace

std::string SilentAudio::Entry::ToString() const {
    std::string s = fmt::format("{} {}", ActionName(action), ChannelName(channel));
    // Other actions have no clip fields, so a stop on the music channel reads "Stop Music".
    if (action != Action::Play) return s;
    s += fmt::format(" {} {}", clip, volume);
    if (loop) s += " loop";
    if (overrideCurrent) s += " override";
    return s;
}

SilentAudio::Entry SilentAudio::Only(Action action, AudioChannel channel) {
    // The clip fields keep their defaults, so two stops on one channel compare equal.
    Entry e;
    e.action = action;
    e.channel = channel;
    return e;
}

void SilentAudio::Record(Entry entry) {
    entries.push_back(std::move(entry));
    // Counts on when old entries drop: after 5000 requests the queue holds the latest 4096 and
    // total is 5000.
    ++total;
    if (entries.size() > MaxEntries) entries.pop_front();
}

void SilentAudio::Play(AudioChannel channel, const std::string& clipId, float volume, bool loop,
                       bool overrideCurrent) {
    Record({Action::Play, channel, clipId, volume, loop, overrideCurrent});
}

void SilentAudio::Stop(AudioChannel channel) { Record(Only(Action::Stop, channel)); }
void SilentAudio::Pause(AudioChannel channel) { Record(Only(Action::Pause, channel)); }
void SilentAudio::Resume(AudioChannel channel) { Record(Only(Action::Resume, channel)); }

std::vector<std::string> SilentAudio::Lines() const {
    std::vector<std::string> lines;
    for (auto& e : entries) lines.push_back(e.ToString());
    return lines;
}

std::vector<std::string> SilentAudio::PlayedClips() const {
    std::vector<std::string> clips;
    for (auto& e : entries)
        if (e.action == Action::Play) clips.push_back(e.clip);
    return clips;
}

void SilentAudio::Clear() {
    entries.clear();
    // Total therefore counts from the last Clear, not from construction.
    total = 0;
}

}  // namespace engine
