/*
 * Tests the audio player and the haptics in front of exchangeable back ends. Without another back
 * end both write requests to a recorder, which the tests read back as lines or entries; with one
 * plugged in, Recorder and Recorded return null and the requests go there. The player also keeps
 * the current clip of each channel, apart from what the back end does. A restarted engine begins
 * again with silent back ends and empty recordings.
 */
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/AudioPlayer.h"
#include "engine/Haptics.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;
constexpr auto Music = AudioChannel::Music;
constexpr auto Effects = AudioChannel::Effects;

class AudioTest : public TestWorld {
protected:
    // Looked up anew at each call, so the tests can go on using it after RestartEngine.
    AudioPlayer& Audio() { return AudioPlayer::Instance(); }
    Lines Played() { return Audio().Recorder()->Lines(); }
};

// A back end of the kind the desktop front end plugs in.
struct CountingBackend : AudioBackend {
    // Points to a counter in the test, since the player owns the back end and destroys it before
    // the count is read. The counter must outlive the back end.
    int* calls;
    explicit CountingBackend(int* c) : calls(c) {}
    void Play(AudioChannel, const std::string&, float, bool, bool) override { ++*calls; }
    void Stop(AudioChannel) override { ++*calls; }
    void Pause(AudioChannel) override { ++*calls; }
    void Resume(AudioChannel) override { ++*calls; }
};

}  // namespace

TEST_F(AudioTest, TheSilentBackEndRecordsEveryRequestInOrder) {
    Audio().Play(Music, "BGM", 0.8f, true, true);
    Audio().Play(Effects, "CollectMoney", 1);
    Audio().Pause(Music);
    Audio().Resume(Music);
    Audio().Play(Effects, "SpendMoney", 0.5f, true, true);
    Audio().Stop(Effects);
    // Sends a stop to every channel, Music first, whether or not something plays there: Effects
    // was stopped just before and is still stopped again.
    Audio().StopAll();
    EXPECT_EQ(Played(), (Lines{"Play Music BGM 0.8 loop override", "Play Effects CollectMoney 1", "Pause Music",
                               "Resume Music", "Play Effects SpendMoney 0.5 loop override", "Stop Effects",
                               "Stop Music", "Stop Effects"}));
    // Lists the clips of play requests alone; pauses, resumes and stops leave nothing here.
    EXPECT_EQ(Audio().Recorder()->PlayedClips(), (Lines{"BGM", "CollectMoney", "SpendMoney"}));
}

TEST_F(AudioTest, OverridingReplacesTheCurrentClipOfItsChannelOnly) {
    struct Step {
        AudioChannel channel;
        const char* clip;
        bool loop, overrideCurrent;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The clips expected to be current at the end; blank means that the channel is idle.
        std::string music, effects;
        bool effectsLoop;
    } cases[] = {
        {"a loop cut by an override", {{Effects, "SpendMoney", true, true}, {Effects, "CollectMoney", false, true}},
         "", "CollectMoney", false},
        {"a one-shot on top keeps the loop", {{Effects, "Cleaning", true, true}, {Effects, "Cleaned", false, false}},
         "", "Cleaning", true},
        {"channels apart", {{Music, "BGM", true, true}, {Effects, "CheckIn", false, true}}, "BGM", "CheckIn", false},
        {"a one-shot on an idle channel sets nothing", {{Effects, "ButtonClicked", false, false}}, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case, so that no clip from the case before is still current.
        RestartEngine();
        for (const auto& s : c.steps) Audio().Play(s.channel, s.clip, 1, s.loop, s.overrideCurrent);
        EXPECT_EQ(Audio().Channel(Music).clip, c.music);
        EXPECT_EQ(Audio().Channel(Effects).clip, c.effects);
        EXPECT_EQ(Audio().Channel(Effects).loop, c.effectsLoop);
        // Nothing is paused in these cases, so a channel plays exactly when it has a current clip.
        // A one-shot without override never becomes that clip: Cleaned sounds over Cleaning, and
        // Cleaning stays current.
        EXPECT_EQ(Audio().IsPlaying(Effects), !c.effects.empty());
    }
}

TEST_F(AudioTest, PauseKeepsTheClipAndStopForgetsIt) {
    Audio().Play(Music, "BGM", 0.6f, true, true);
    Audio().Pause(Music);
    EXPECT_FALSE(Audio().IsPlaying(Music));
    // A paused channel does not play but keeps its clip and volume, which is what Resume needs.
    EXPECT_EQ(Audio().Channel(Music).clip, "BGM");
    EXPECT_EQ(Audio().Channel(Music).volume, 0.6f);
    Audio().Resume(Music);
    EXPECT_TRUE(Audio().IsPlaying(Music));
    Audio().Pause(Music);
    Audio().Play(Music, "BGM", 1, true, true);   // playing again starts it unpaused
    EXPECT_TRUE(Audio().IsPlaying(Music));
    Audio().Stop(Music);
    EXPECT_FALSE(Audio().IsPlaying(Music));
    EXPECT_EQ(Audio().Channel(Music).clip, "");
    // After a stop there is no clip left to resume, so the request changes nothing.
    Audio().Resume(Music);
    EXPECT_FALSE(Audio().IsPlaying(Music));
}

TEST_F(AudioTest, TheEnginesEndSilencesItsBackEndAndTheNextEngineStartsSilent) {
    int calls = 0;
    Audio().SetBackend(std::make_unique<CountingBackend>(&calls));
    Audio().Play(Music, "BGM", 1, true, true);
    RestartEngine();
    // The old engine still reaches its back end while it ends, and stops channels that never
    // played too.
    EXPECT_EQ(calls, 1 + AudioChannelCount);   // the play, then a stop of every channel
    ASSERT_NE(Audio().Recorder(), nullptr);
    EXPECT_FALSE(Audio().IsPlaying(Music));
    EXPECT_EQ(Played(), Lines{});
}

TEST_F(AudioTest, AnotherBackEndGetsTheRequestsAndTheSilentOneComesBack) {
    int calls = 0;
    Audio().SetBackend(std::make_unique<CountingBackend>(&calls));
    EXPECT_EQ(Audio().Recorder(), nullptr);
    Audio().Play(Effects, "Win", 1, false, true);
    Audio().Pause(Effects);
    Audio().Resume(Effects);
    Audio().Stop(Effects);
    // One call each for play, pause, resume and stop: nothing is swallowed or sent twice.
    EXPECT_EQ(calls, 4);
    // Null brings back a silent back end with a new recording, so the Win played meanwhile is not
    // in it.
    Audio().SetBackend(nullptr);
    ASSERT_NE(Audio().Recorder(), nullptr);
    Audio().Play(Effects, "Lose");
    EXPECT_EQ(Played(), Lines{"Play Effects Lose 1"});
}

TEST_F(AudioTest, TheRecordingKeepsTheLatestEntriesOfALongRun) {
    // Plays clips named 0 to MaxEntries + 9. The ten oldest, 0 to 9, are dropped, so the first
    // entry kept is 10, while Total goes on counting the dropped ones.
    for (size_t i = 0; i < SilentAudio::MaxEntries + 10; ++i) Audio().Play(Effects, std::to_string(i));
    auto* rec = Audio().Recorder();
    EXPECT_EQ(rec->Entries().size(), SilentAudio::MaxEntries);
    EXPECT_EQ(rec->Total(), SilentAudio::MaxEntries + 10);
    EXPECT_EQ(rec->Entries().front().clip, "10");
    EXPECT_EQ(rec->Entries().back().clip, std::to_string(SilentAudio::MaxEntries + 9));
}

TEST_F(AudioTest, HapticsAreRecordedInOrderAndANewEngineStartsAfresh) {
    using K = Haptics::Kind;
    auto& haptics = Haptics::Instance();
    haptics.Selection();
    haptics.Heavy();
    haptics.Light();
    ASSERT_NE(haptics.Recorded(), nullptr);
    EXPECT_EQ(haptics.Recorded()->Entries(), (std::deque<K>{K::Selection, K::Heavy, K::Light}));
    RestartEngine();
    // Asks for the instance again, since the reference taken before the restart may belong to the
    // engine that has ended.
    EXPECT_TRUE(Haptics::Instance().Recorded()->Entries().empty());
}

TEST_F(AudioTest, AHapticsBackEndFeelsWhatIsAsked) {
    struct Feel : Haptics::Backend {
        // Kept outside the back end: SetBackend(nullptr) replaces it before the list is compared.
        std::vector<Haptics::Kind>* felt;
        explicit Feel(std::vector<Haptics::Kind>* f) : felt(f) {}
        void Vibrate(Haptics::Kind k) override { felt->push_back(k); }
    };
    std::vector<Haptics::Kind> felt;
    auto& haptics = Haptics::Instance();
    haptics.SetBackend(std::make_unique<Feel>(&felt));
    haptics.Heavy();
    EXPECT_EQ(haptics.Recorded(), nullptr);
    haptics.SetBackend(nullptr);
    EXPECT_EQ(felt, std::vector<Haptics::Kind>{Haptics::Kind::Heavy});
    ASSERT_NE(haptics.Recorded(), nullptr);
}
