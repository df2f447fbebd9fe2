/*
 * Plays sounds through SDL_mixer on a fixed set of channels split into a music group and an
 * effects group. Open starts the device, lays out the groups and makes the preload clips; Play
 * then finds a clip by id, synthesising it when missing, and picks a channel inside the right
 * group. Stop acts on a whole group at once, while Pause, Resume and the counters walk its
 * channels through First and Count. Clips stay cached until the destructor, because the mixer
 * reads their samples while they sound.
 */
#include "frontend/desktop/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include "engine/Resources.h"
#include "frontend/desktop/ToneSynth.h"

namespace frontend {

namespace {

// Sound libraries probing for a device print their failures to stderr; with no device the game
// is meant to stay silent, in the terminal too.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered must reach the real stderr before the descriptor is switched.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        // Redirects only when the old descriptor was saved, since otherwise it could not be put
        // back. The redirection covers the whole process while this object lives.
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushes while stderr still points at /dev/null, so buffered library messages do not
        // surface after the restore.
        std::fflush(stderr);
        if (saved >= 0) {
            dup2(saved, STDERR_FILENO);
            close(saved);
        }
    }

private:
    int saved = -1;
};

bool OpenDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: the synthesised clips are made in exactly this format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Balances the successful SDL_InitSubSystem above, as no MixerAudio will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(const std::vector<std::string>& preload) {
    if (!OpenDevice()) return nullptr;
    Mix_AllocateChannels(MusicChannels + EffectChannels);
    Mix_ReserveChannels(MusicChannels + EffectChannels);   // only ever played on a chosen channel
    // Music gets channels 0 to 1 under tag 0, effects channels 2 to 15 under tag 1.
    Mix_GroupChannels(0, MusicChannels - 1, 0);
    Mix_GroupChannels(MusicChannels, MusicChannels + EffectChannels - 1, 1);
    std::unique_ptr<MixerAudio> audio(new MixerAudio(44100));
    for (const auto& id : preload) audio->ClipFor(id);
    return audio;
}

std::vector<std::string> MixerAudio::KnownClips() {
    std::vector<std::string> ids{"BGM"};
    if (auto doc = engine::Resources::LoadJson("SoundData/SoundData"); doc && doc->contains("data"))
        for (const auto& entry : (*doc)["data"])
            if (entry.contains("clip") && entry["clip"].is_string()) ids.push_back(entry["clip"].get<std::string>());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

MixerAudio::~MixerAudio() {
    // Order matters: silence the channels, free the chunks, then close the device. The sample
    // vectors go last, when the map itself is destroyed.
    Mix_HaltChannel(-1);
    for (auto& [id, clip] : clips) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ClipFor(const std::string& id) {
    if (auto it = clips.find(id); it != clips.end()) return it->second->chunk;
    auto clip = std::make_unique<Clip>();
    clip->samples = ToneSynth::Synthesize(id, sampleRate);
    // The chunk borrows the samples, which live as long as the clip.
    clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples.data()),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
    // Keeps the raw pointer because the clip is moved into the map on the next line. A null chunk
    // is cached too, so a failed load is not tried again.
    Mix_Chunk* chunk = clip->chunk;
    clips[id] = std::move(clip);
    return chunk;
}

int MixerAudio::First(engine::AudioChannel c) { return c == engine::AudioChannel::Music ? 0 : MusicChannels; }
int MixerAudio::Count(engine::AudioChannel c) { return c == engine::AudioChannel::Music ? MusicChannels : EffectChannels; }

void MixerAudio::Play(engine::AudioChannel channel, const std::string& clipId, float volume, bool loop,
                      bool overrideCurrent) {
    Mix_Chunk* chunk = ClipFor(clipId);
    if (!chunk) return;
    // The enum value doubles as the mixer's group tag, so it has to match the tags 0 and 1 given
    // in Open.
    const int group = static_cast<int>(channel);
    if (overrideCurrent) Mix_HaltGroup(group);
    int ch = Mix_GroupAvailable(group);
    if (ch < 0) {
        // With no free channel in the group, the sound that has played longest gives way to the
        // new one.
        ch = Mix_GroupOldest(group);
        if (ch < 0) ch = First(channel);
        Mix_HaltChannel(ch);
    }
    // Clamps the volume and scales it to the mixer's 0 to 128 range: 0.5 becomes 64.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void MixerAudio::Stop(engine::AudioChannel channel) { Mix_HaltGroup(static_cast<int>(channel)); }

void MixerAudio::Pause(engine::AudioChannel channel) {
    for (int i = 0; i < Count(channel); ++i) Mix_Pause(First(channel) + i);
}

void MixerAudio::Resume(engine::AudioChannel channel) {
    for (int i = 0; i < Count(channel); ++i) Mix_Resume(First(channel) + i);
}

void MixerAudio::Suspend(bool suspend) {
    // A repeated call must not rebuild the list: a second suspend would find everything paused and
    // lose what has to be resumed.
    if (suspend == suspended) return;
    suspended = suspend;
    if (suspend) {
        held.clear();
        // Channels already paused are left out, so they stay paused when the window returns.
        for (int ch = 0; ch < MusicChannels + EffectChannels; ++ch)
            if (Mix_Playing(ch) && !Mix_Paused(ch)) {
                Mix_Pause(ch);
                held.push_back(ch);
            }
    } else {
        for (int ch : held) Mix_Resume(ch);
        held.clear();
    }
}

int MixerAudio::Playing(engine::AudioChannel channel) const {
    int n = 0;
    for (int i = 0; i < Count(channel); ++i) n += Mix_Playing(First(channel) + i) ? 1 : 0;
    return n;
}

int MixerAudio::Paused(engine::AudioChannel channel) const {
    int n = 0;
    for (int i = 0; i < Count(channel); ++i) n += Mix_Paused(First(channel) + i) ? 1 : 0;
    return n;
}

}  // namespace frontend
