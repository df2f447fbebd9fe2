/*
 * Follows requests from the sound manager down to the lines recorded by the silent audio back end
 * and to the recorded haptics. The music, sound and vibration switches live in the preferences and
 * are reached through static calls, so a test can set them before the manager exists. Making the
 * manager may itself start music, which is why many tests call Start and then Played to empty the
 * recording before they act.
 */
#include "TestWorld.h"
#include "app/sound/SFX.h"
#include "app/sound/SoundData.h"
#include "app/sound/SoundEvent.h"
#include "game/GameCtrl.h"
#include "engine/AudioPlayer.h"
#include "engine/Haptics.h"
#include "engine/Prefs.h"

using namespace engine;
using Tesk::SFX;
using Tesk::SoundEvent;
using Lines = std::vector<std::string>;

namespace {
class Sound : public TestWorld {
protected:
    SFX* sfx = nullptr;
    // Made after the switches are set, as at start-up.
    SFX* Start() {
        sfx = SFX::Instance();
        return sfx;
    }
    Lines Played() {
        // A copy, taken before the recorder is cleared; each call therefore returns what was
        // recorded since the last one.
        auto lines = Sounds();
        AudioPlayer::Instance().Recorder()->Clear();
        return lines;
    }
};
}  // namespace

TEST_F(Sound, WithNoSavedSwitchesEverythingIsOnAndTheMusicStartsWithTheManager) {
    EXPECT_TRUE(SFX::MusicEnable());
    EXPECT_TRUE(SFX::SoundEnable());
    EXPECT_TRUE(SFX::VibrateEnable());
    ASSERT_NE(Start(), nullptr);
    // The manager lives in the persistent scene, not in the active one.
    EXPECT_EQ(&sfx->scene(), &World().PersistentScene());
    EXPECT_EQ(Played(), (Lines{"Play Music BGM 0.6 loop override"}));
}

TEST_F(Sound, EveryEffectCutsThePreviousOneIncludingALoop) {
    Start();
    Played();
    sfx->PlaySound(SoundEvent::SpendMoney, 1, true, false);
    sfx->PlaySound(SoundEvent::CollectMoney, 0.5f);
    // The cut is a separate stop in front of each play. CollectMoney is then played without
    // override, and such a one-shot does not become the channel's current clip, so the channel
    // reads as idle afterwards.
    EXPECT_EQ(Played(), (Lines{"Stop Effects", "Play Effects SpendMoney 1 loop override", "Stop Effects",
                               "Play Effects CollectMoney 0.5"}));
    EXPECT_FALSE(AudioPlayer::Instance().IsPlaying(AudioChannel::Effects));  // the loop does not come back
    sfx->PlaySound(SoundEvent::StarCouting);  // an id without a clip plays nothing
    sfx->PlaySound(999);
    EXPECT_TRUE(Played().empty());
}

TEST_F(Sound, SwitchingMusicPausesAtOnceAndRestartsTheClipFromTheStart) {
    Start();
    Played();
    sfx->SetMusicEnable(false);
    EXPECT_EQ(Prefs::Current().GetInt("MusicEnable", -1), 0);
    sfx->PlayBgMusic(SoundEvent::BGM, 1);  // music off: nothing
    sfx->SetMusicEnable(true);
    sfx->PlayBgMusic(SoundEvent::BGM, 1);
    // Switching off gives the pause, and the request made while off leaves no line. Switching on
    // starts the clip at the manager's own 0.6, and the last request plays it again at 1.
    EXPECT_EQ(Played(), (Lines{"Pause Music", "Play Music BGM 0.6 loop override", "Play Music BGM 1 loop override"}));
}

TEST_F(Sound, SwitchedOffSoundAndVibrationStaySilent) {
    SFX::SetSoundEnable(false);
    SFX::SetVibrateEnable(false);
    Start();
    Played();
    sfx->PlaySound(SoundEvent::CollectMoney);
    sfx->Vibrate(true);
    sfx->VibrateSelection();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Vibrations().empty());
    // The manager already exists here, so the switch has to be read at each request and not
    // remembered from its making.
    SFX::SetVibrateEnable(true);
    sfx->Vibrate(true);
    sfx->Vibrate(false);
    sfx->VibrateSelection();
    auto& kinds = Haptics::Instance().Recorded()->Entries();
    EXPECT_EQ(std::vector<Haptics::Kind>(kinds.begin(), kinds.end()),
              (std::vector<Haptics::Kind>{Haptics::Kind::Heavy, Haptics::Kind::Light, Haptics::Kind::Selection}));
}

TEST_F(Sound, ASwitchStoredAsAnythingButOneIsOff) {
    // A stored 2 is off, though a missing value means on.
    Prefs::Current().SetInt("SoundEnable", 2);
    EXPECT_FALSE(SFX::SoundEnable());
    Prefs::Current().SetString("VibrateEnable", "1");  // another type reads as absent
    EXPECT_TRUE(SFX::VibrateEnable());
}

TEST_F(Sound, TheSoundTableAnswersTheFirstRowOfAnId) {
    auto* table = Tesk::SoundData::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetSound(SoundEvent::Cleaning), "Cleaning");
    // An id without a clip gives an empty optional, not a name with no letters.
    EXPECT_FALSE(table->GetSound(SoundEvent::None).has_value());
}

TEST_F(Sound, TheGameSceneStartsTheMusicAtFullVolumeOrKeepsItPaused) {
    struct Case {
        int musicSwitch;
        Lines played;
    };
    const Case cases[] = {
        // The manager is made by the scene's first run: it starts its own clip, then the scene's.
        {1, {"Play Music BGM 0.6 loop override", "Play Music BGM 1 loop override"}},
        {0, {"Pause Music"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.musicSwitch);
        RestartEngine();
        // Must come after the restart and before the first frame: that frame makes the manager,
        // which looks at the switch to decide whether to start its clip. With 0 neither play
        // request is made.
        Prefs::Current().SetInt("MusicEnable", c.musicSwitch);
        Make("game")->AddComponent<Halvane::Brumalo::GameCtrl>();
        Frames(1);
        EXPECT_EQ(Played(), c.played);
    }
}
