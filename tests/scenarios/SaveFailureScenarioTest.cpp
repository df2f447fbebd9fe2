// The shipped inn played by the autopilot through the joystick while its disk fills up and then has
// room again: the game plays on with what it earned, the notice names the reason and the entries
// while the saves fail, the last good save stays as it was, and once there is room the next try
// saves everything the game holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/SaveFailureNotice.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/TempFolder.h"
#include "engine/Time.h"
#include "engine/VfsProbe.h"
#include "frontend/headless/Autopilot.h"
#include "game/EventDefine.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcher.h"

namespace {

using Tesk::UserData;

class SaveFailureScenario : public TestWorld {
protected:
    void TearDown() override { engine::Prefs::CloseCurrent(); }
    TempFolder profile;
};

}  // namespace

TEST_F(SaveFailureScenario, TheGamePlaysOnWhileItCannotSaveAndSavesAllOnceItCan) {
    VfsProbe::Scope probe;
    auto& store = engine::Prefs::OpenProfile(profile.Path());
    engine::Random::SetSeed(1);
    {
        engine::Prefs::Transaction start(store);
        Tesk::UserDataProgress::Bind();
        UserData::Inventory();
        engine::SceneFile::LoadScene("Inn");
        World().Step(engine::Time::fixedDeltaTime());
        Tesk::EventDispatcher::Instance()->Dispatch<Halvane::Brumalo::EventDefine::OnStartGame>();
    }
    auto* player = World().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
    ASSERT_TRUE(player && player->joystick);
    frontend::Autopilot pilot(*player, *player->joystick, {});
    auto play = [&](float seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            pilot.Update();
            World().Step(engine::Time::fixedDeltaTime());
        }
    };
    auto onDisk = [&] { return engine::Prefs(store.File(), engine::Prefs::Access::ReadOnly).GetString(UserData::EncryptedKey(UserData::CurrentCashKey)); };

    play(20);
    ASSERT_FALSE(Tesk::SaveFailureNotice::Current());
    const std::string savedCash = onDisk();
    const uint64_t cashThen = UserData::CurrentCash();
    probe->failFrom = probe->Boundaries() + 1;   // the disk is full from here on
    play(60);
    auto failure = Tesk::SaveFailureNotice::Current();
    ASSERT_TRUE(failure) << "a minute of play saved nothing, and nothing said so";
    EXPECT_EQ(Tesk::SaveFailureNotice::Text(*failure), "Cannot save progress: the disk is full");
    EXPECT_THAT(failure->keys, testing::Contains("CurrentCash"));
    EXPECT_EQ(onDisk(), savedCash) << "the last good save is as it was";
    EXPECT_NE(UserData::CurrentCash(), cashThen) << "the game went on earning and paying with what it holds";

    probe->failUntil = probe->Boundaries();   // room again
    play(2);
    EXPECT_FALSE(Tesk::SaveFailureNotice::Current()) << "the retry did not clear the notice";
    EXPECT_EQ(onDisk(), engine::Prefs::Current().GetString(UserData::EncryptedKey(UserData::CurrentCashKey)))
        << "what the game held while it could not save is saved now";
}
