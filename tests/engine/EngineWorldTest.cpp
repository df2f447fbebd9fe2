// The engine as the owner of the world: one lives at a time, its end tears the world down in order,
// and the next one starts from nothing. These tests make their own engines, so they use no fixture.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/Engine.h"
#include "engine/NavigationSystem.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Slots.h"
#include "engine/Time.h"
#include "engine/TweenRunner.h"

using namespace engine;

namespace {

// Shared log of the hooks below, which run while the engine is ending and have no test object to
// report to. A test that reads it clears it first.
std::vector<std::string> calls;

// A slot that says when it is torn down and destroyed, and whether it could still reach itself.
template <int N>
struct Noted {
    bool reachable = false;
    void TearDown() {
        // Asks the current engine for this very slot. A slot must still be found while it is torn
        // down; otherwise the log line says so.
        reachable = Engine::Exists() && Engine::Instance().slots().Find<Noted>() == this;
        calls.push_back("tear down " + std::to_string(N) + (reachable ? "" : " (unreachable)"));
    }
    ~Noted() { calls.push_back("destroy " + std::to_string(N)); }
};

// Reaches every part of the world from its last hooks, as game components do.
struct Leaver : Component {
    void OnDisable() override { calls.push_back("disable " + name()); }
    void OnDestroy() override {
        Prefs::Current().SetInt("left", 1);
        AudioPlayer::Instance().Play(AudioChannel::Effects, "Bye");
        // Holds only in a world that was stepped exactly once and already has Noted<1>, so a test
        // that uses this component must arrange both.
        bool alive = Physics::Instance().PairCount() == 0 && TweenRunner::Instance().Count() == 0 &&
                     Time::frameCount() == 1 && Engine::Instance().slots().Find<Noted<1>>() != nullptr;
        calls.push_back("destroy " + name() + (alive ? "" : " (world gone)"));
        // Both leavers ask for it; the first makes it and the second gets the same one.
        Engine::Instance().slots().Get<Noted<3>>();   // made during the tear-down: it goes too
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST(EngineLifetime, OneEngineLivesAtATimeAndIsCurrentUntilItIsDestroyed) {
    EXPECT_FALSE(Engine::Exists());
    EXPECT_THROW(Engine::Instance(), std::logic_error);
    {
        Engine world;
        EXPECT_EQ(&Engine::Instance(), &world);
        // The constructor itself throws while another engine lives, and the living one must remain
        // current.
        EXPECT_THROW(Engine second, std::logic_error);
        EXPECT_EQ(&Engine::Instance(), &world) << "the refused one took nothing over";
    }
    EXPECT_FALSE(Engine::Exists());
    Engine again;
    EXPECT_EQ(&Engine::Instance(), &again);
}

TEST(EngineLifetime, ItsEndTearsDownTheScenesThenTheSlotsNewestFirst) {
    calls.clear();
    {
        Engine world;
        Prefs::UseInMemory();
        world.slots().Get<Noted<1>>();
        world.slots().Get<Noted<2>>();
        world.ActiveScene().CreateObject("guest")->AddComponent<Leaver>();
        SceneObject* keeper = world.ActiveScene().CreateObject("keeper");
        keeper->AddComponent<Leaver>();
        // Moves the object to the persistent scene, which is torn down after the active one.
        keeper->DontDestroyOnLoad();
        // One step, which gives the frame count of 1 that the leavers look for.
        world.Step(0.02f);
    }
    // Each object is disabled and destroyed before the next one's turn. The slots follow from
    // newest to oldest: 3, made by a leaver during the tear-down, then 2 and 1. Each is destroyed
    // right after its own tear-down, so older slots are still there for newer ones.
    EXPECT_EQ(calls, (V{"disable guest", "destroy guest", "disable keeper", "destroy keeper", "tear down 3",
                        "destroy 3", "tear down 2", "destroy 2", "tear down 1", "destroy 1"}));
}

TEST(EngineLifetime, ANewEngineStartsFromTheDefaultsWhateverTheLastOneChanged) {
    struct Part {
        const char* name;
        // Both functions work on whichever engine is current, so the same pair serves the first
        // engine and the second.
        std::function<std::string()> read;
        std::function<void()> change;
    };
    // Reading may itself change a part: the randomness row draws the next number. It is therefore
    // read first on each new engine, and equal numbers mean that both began from the same seed.
    const Part parts[] = {
        {"clock", [] { return std::to_string(Time::frameCount()) + " " + std::to_string(Time::timeScale()); },
         [] {
             Time::SetTimeScale(0.5f);
             Engine::Instance().StepFrames(3);
         }},
        {"randomness", [] { return std::to_string(Random::Next()); }, [] { Random::SetSeed(5); }},
        {"platform", [] { return Platform::ApplicationIdentifier() + " " + std::to_string(Platform::InternetReachable()); },
         [] {
             Platform::SetApplicationIdentifier("com.example.other");
             Platform::SetInternetReachable(false);
         }},
        {"data folder", [] { return Resources::DataFolder().string(); }, [] { Resources::SetDataFolder("/nowhere"); }},
        {"navigation settings", [] { return std::to_string(NavigationSystem::Instance().Settings().agentRadius); },
         [] { NavigationSystem::Instance().Settings().agentRadius = 1.5f; }},
        {"slots", [] { return std::to_string(Engine::Instance().slots().Count()); },
         [] { Engine::Instance().slots().Get<int>() = 7; }},
        {"scenes", [] { return std::to_string(Engine::Instance().PersistentScene().ObjectCount()); },
         [] { Engine::Instance().ActiveScene().CreateObject("kept")->DontDestroyOnLoad(); }},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        // Declared outside the block, because the first engine has to be destroyed before the
        // second can be made.
        std::string fresh;
        {
            Engine first;
            fresh = part.read();
            part.change();
            // Without this check a change that had no effect would let the comparison below pass
            // for nothing.
            ASSERT_NE(part.read(), fresh) << "the change must show";
        }
        Engine second;
        EXPECT_EQ(part.read(), fresh);
    }
}

TEST(Slots, EachTypeHasOneSlotMadeOnFirstUseAndForgottenByClear) {
    calls.clear();
    Slots slots;
    // Find does not make the slot; Get does, and returns the same object from then on.
    EXPECT_EQ(slots.Find<Noted<1>>(), nullptr);
    auto& first = slots.Get<Noted<1>>();
    EXPECT_EQ(&slots.Get<Noted<1>>(), &first);
    EXPECT_EQ(slots.Find<Noted<1>>(), &first);
    // A slot can be of a type without a TearDown, such as this string.
    slots.Get<std::string>() = "kept";
    EXPECT_EQ(slots.Count(), 2u);
    slots.Clear();
    EXPECT_EQ(calls, (V{"tear down 1 (unreachable)", "destroy 1"})) << "no engine holds this table";
    EXPECT_EQ(slots.Count(), 0u);
    EXPECT_EQ(slots.Find<Noted<1>>(), nullptr);
    // Get after Clear makes a new default value, so "kept" is gone. References taken before Clear
    // must not be used any more.
    EXPECT_EQ(slots.Get<std::string>(), "");
}
