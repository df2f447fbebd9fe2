// The inn of a completed game (every catalogue object owned at its top level, every area open),
// played by the autopilot with the sim's invariants checked after every step, as `brumalo sim`
// runs it: the cost of one fixed step and how many times faster than real time the whole inn runs.
// A second case warms the inn up for ten game minutes first, so that its lines and rooms are full.
#include <optional>

#include <benchmark/benchmark.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "frontend/headless/Autopilot.h"
#include "frontend/headless/Invariants.h"
#include "game/EventDefine.h"
#include "game/GameData.h"
#include "game/guests/Customer.h"
#include "game/world/PlayerInputCtrl.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// A saved game that bought everything: each object at its top level with its first look.
void CompleteTheGame() {
    auto inventory = Tesk::UserData::Inventory();
    GameData::Instance();
    for (const auto& object : GameData::Instance()->objectsData)
        inventory.SaveItem(Tesk::ObjectData{object.id, object.type, object.MaxLevel(), 1}, false);
    for (const auto& status : GameData::Instance()->expandAreaStatuses) {
        ExpandAreaStatus open = status;
        open.status = StatusLockArea::Unlocked;
        inventory.SaveExpandAreaStatus(open, false);
    }
    inventory.Save();
}

void PlayCompletedInn(benchmark::State& state, double warmUpSeconds) {
    Engine world;
    Prefs::UseInMemory();
    Random::SetSeed(1);
    Tesk::UserDataProgress::Bind();
    CompleteTheGame();
    SceneFile::LoadScene("Inn");
    const float step = Time::fixedDeltaTime();
    Engine::Instance().Step(step);
    Halvane::Brumalo::UI::PressPlay();
    auto* player = Engine::Instance().FindObjectOfType<PlayerInputCtrl>();
    frontend::Autopilot pilot(*player, *player->joystick, {});
    std::optional<frontend::Invariants> rules;
    rules.emplace();
    auto play = [&] {
        pilot.Update();
        Engine::Instance().Step(step);
        rules->Check();
    };
    for (double t = 0; t < warmUpSeconds; t += step) play();
    for (auto _ : state) play();
    state.counters["realTimeX"] = benchmark::Counter(static_cast<double>(state.iterations()) * step, benchmark::Counter::kIsRate);
    state.counters["guests"] = static_cast<double>(Engine::Instance().FindObjectsOfType<Customer>().size());
    state.counters["components"] = static_cast<double>(Engine::Instance().ComponentCount());
    if (!rules->Broken().empty()) state.SkipWithError(rules->Broken().c_str());
}

}  // namespace

static void BM_SimCompletedInn(benchmark::State& state) { PlayCompletedInn(state, 0); }
BENCHMARK(BM_SimCompletedInn)->Unit(benchmark::kMicrosecond);

static void BM_SimCompletedInnAfterTenMinutes(benchmark::State& state) { PlayCompletedInn(state, 600); }
BENCHMARK(BM_SimCompletedInnAfterTenMinutes)->Unit(benchmark::kMicrosecond)->Iterations(20000);
