#pragma once
// What the whole-inn scenarios share: the shipped inn started on a saved game that owns what the
// scenario needs, one physics step a frame, stepping until something holds, and walks by the
// joystick pilot as a person would walk them.
#include <cstdio>
#include <vector>

#include "TestWorld.h"
#include "app/ObjectData.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "frontend/headless/JoystickPilot.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/ui/PlayButton.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcher.h"

class InnScenario : public TestWorld {
protected:
    static constexpr float WalkTimeLimit = 40;   // game seconds for one walk

    Halvane::Brumalo::PlayerInputCtrl* player = nullptr;   // the inn's, once it is loaded

    // A new game's inventory (seeded by the first start) owning `owned` as well; the inn's first
    // frame, then the home screen's play button begins play.
    void StartInn(const std::vector<Tesk::ObjectData>& owned) {
        engine::Prefs::UseInMemory();
        Tesk::UserDataProgress::Bind();
        auto inventory = Tesk::UserData::Inventory();
        for (const auto& item : owned) inventory.SaveItem(item, false);
        inventory.Save();
        engine::SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
        PressPlay();
    }
    // A saved game owning `owned` with every area unlocked; the inn loaded, the player let run and
    // ten seconds of the opening camera tour played, with no guests or staff about (play has not started).
    void StartWithEveryAreaUnlocked(const std::vector<Tesk::ObjectData>& owned) {
        engine::Prefs::UseInMemory();
        Tesk::UserDataProgress::Bind();
        auto inventory = Tesk::UserData::Inventory();
        for (const auto& item : owned) inventory.SaveItem(item, false);
        for (const auto& status : Halvane::Brumalo::GameData::Instance()->expandAreaStatuses) {
            auto open = status;
            open.status = Halvane::Brumalo::StatusLockArea::Unlocked;
            inventory.SaveExpandAreaStatus(open, false);
        }
        inventory.Save();
        engine::SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<Halvane::Brumalo::PlayerInputCtrl>();
        ASSERT_NE(player, nullptr);
        player->SetRunning(true);
        player->SetMoveable(true);
        StepUntil([] { return false; }, 10);   // the opening camera tour (opened toilets show their paper shelf first)
    }
    // The home screen's play button, the one start of the inn.
    static void PressPlay() { Halvane::Brumalo::UI::PressPlay(); }

    void Step() { World().Step(engine::Time::fixedDeltaTime()); }
    // Steps until `done` holds or `limit` game seconds pass; whether it came to hold.
    template <class F> bool StepUntil(F&& done, float limit) {
        const double until = engine::Time::time() + limit;
        while (!done()) {
            if (engine::Time::time() > until) return false;
            Step();
        }
        return true;
    }
    // A walk by the joystick, one physics step a frame; the camera tour may hold the player first
    // or on the way (a point that appears), and the walk goes on once it lets go. Every leg's
    // metres count toward the walk: each leg starts the pilot's count again, and only the held
    // stretches between legs may not move the player.
    void Walk(const char* what, engine::Vector3 to, float radius = 0.3f) {
        SCOPED_TRACE(what);
        frontend::PilotSettings settings;
        settings.arriveRadius = radius;
        frontend::JoystickPilot pilot(*player, *player->joystick, settings);
        const engine::Vector3 from = player->transform().position();
        float walked = 0, seconds = 0;
        int legs = 0;
        for (;; ++legs) {
            ASSERT_TRUE(StepUntil([&] { return player->Moveable(); }, 60)) << "the player stays held";
            const frontend::PilotState state = pilot.Walk(to, WalkTimeLimit, engine::Time::fixedDeltaTime());
            walked += pilot.Walked();
            seconds += pilot.Seconds();
            if (state == frontend::PilotState::Arrived) break;
            ASSERT_TRUE(!player->Moveable() && legs < 5) << pilot.Failure();
        }
        EXPECT_GE(walked + radius + 0.5f, engine::HorizontalDistance(from, to)) << "walked, not carried";
        std::printf("[ pilot    ] %s: %.2f s, walked %.2f m in %d leg(s)\n", what, seconds, walked, legs + 1);
    }
};
