// The mixer back end on SDL's dummy audio driver (set by CMake for the tests).
#include "frontend/desktop/MixerAudio.h"

#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "engine/AudioPlayer.h"
#include "frontend/desktop/ToneSynth.h"

using engine::AudioChannel;
using frontend::MixerAudio;

namespace {

class FrontendAudio : public TestWorld {
protected:
    void SetUp() override {
        audio = MixerAudio::Open({"BGM"});
        // Skipping in SetUp also skips the test body, so the tests use audio without checking for
        // null.
        if (!audio) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    std::unique_ptr<MixerAudio> audio;
};

using FrontendToneSynth = TestWorld;   // the clip list is read from the engine's data folder
}  // namespace

// The last argument of Play decides: true replaces what the channel is sounding, false adds to it.
// Two overriding music plays therefore count 1, and two plain effects count 2.
TEST_F(FrontendAudio, OverridingReplacesTheChannelsSoundPlainPlaysAddToIt) {
    audio->Play(AudioChannel::Music, "BGM", 0.6f, true, true);
    audio->Play(AudioChannel::Music, "Other", 0.6f, true, true);
    EXPECT_EQ(audio->Playing(AudioChannel::Music), 1);
    audio->Play(AudioChannel::Effects, "CollectMoney", 1, true, false);
    audio->Play(AudioChannel::Effects, "CollectMoney", 1, true, false);
    EXPECT_EQ(audio->Playing(AudioChannel::Effects), 2);
    EXPECT_EQ(audio->Playing(AudioChannel::Music), 1);
    // Overriding clears both running effects and leaves only the new one; Music is a separate
    // channel and keeps its count.
    audio->Play(AudioChannel::Effects, "Cleaning", 1, true, true);
    EXPECT_EQ(audio->Playing(AudioChannel::Effects), 1);
    audio->Stop(AudioChannel::Effects);
    EXPECT_EQ(audio->Playing(AudioChannel::Effects), 0);
    EXPECT_EQ(audio->Playing(AudioChannel::Music), 1);
}

TEST_F(FrontendAudio, MoreEffectsThanChannelsReuseTheOldest) {
    // Three plays more than the pool holds. The bound is taken from EffectChannels, so the test
    // follows a change of the pool's size.
    for (int i = 0; i < MixerAudio::EffectChannels + 3; ++i) audio->Play(AudioChannel::Effects, "Tap", 1, true, false);
    EXPECT_EQ(audio->Playing(AudioChannel::Effects), MixerAudio::EffectChannels);
    EXPECT_EQ(audio->Playing(AudioChannel::Music), 0);
}

// Music is paused by the game and the effect only by the suspension. Ending the suspension must
// wake just the effect; the music waits for its own Resume.
TEST_F(FrontendAudio, SuspendingKeepsWhatTheGamePausedPaused) {
    audio->Play(AudioChannel::Music, "BGM", 1, true, true);
    audio->Play(AudioChannel::Effects, "Cleaning", 1, true, false);
    audio->Pause(AudioChannel::Music);
    audio->Suspend(true);
    EXPECT_EQ(audio->Paused(AudioChannel::Effects), 1);
    audio->Suspend(false);
    EXPECT_EQ(audio->Paused(AudioChannel::Effects), 0);
    EXPECT_EQ(audio->Paused(AudioChannel::Music), 1);
    audio->Resume(AudioChannel::Music);
    EXPECT_EQ(audio->Paused(AudioChannel::Music), 0);
}

TEST_F(FrontendAudio, InstalledInThePlayerItSoundsTheGamesRequests) {
    // Taken before the move, since audio is null afterwards and the counts are still read through
    // this pointer.
    auto* raw = audio.get();
    engine::AudioPlayer::Instance().SetBackend(std::move(audio));
    engine::AudioPlayer::Instance().Play(AudioChannel::Music, "BGM", 0.5f, true, true);
    EXPECT_EQ(raw->Playing(AudioChannel::Music), 1);
    // The player is a shared instance that outlives the test, so the back end is taken out again.
    // Do not use raw after this.
    engine::AudioPlayer::Instance().SetBackend(nullptr);
}

TEST_F(FrontendToneSynth, EveryKnownClipIsAudibleShortAndItsOwn) {
    std::set<std::vector<int16_t>> distinct;
    const auto ids = MixerAudio::KnownClips();
    // Without this an empty clip list would pass, because the loop would check nothing.
    ASSERT_GT(ids.size(), 1u);
    for (const auto& id : ids) {
        auto samples = frontend::ToneSynth::Synthesize(id, 44100);
        ASSERT_FALSE(samples.empty()) << id;
        // Samples come in pairs, one for each of two channels, so an odd count would mean a broken
        // frame.
        ASSERT_EQ(samples.size() % 2, 0u) << id;
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in int16_t.
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << id;
        // Half the sample count is the number of frames, and 44100 frames last one second at this
        // rate. BGM is exempt from the limit.
        if (id != "BGM") {
            EXPECT_LT(samples.size() / 2, 44100u) << id << " is over a second long";
        }
        // Starts and ends near silence, so clips never click.
        EXPECT_LT(std::abs(int(samples.front())), 1500) << id;
        EXPECT_LT(std::abs(int(samples.back())), 1500) << id;
        distinct.insert(samples);
    }
    // The set drops identical clips, so some may share a sound: with 10 ids, 20 / 3 gives 6 by
    // integer division, and at least 6 must differ.
    EXPECT_GE(distinct.size(), ids.size() * 2 / 3);
}
