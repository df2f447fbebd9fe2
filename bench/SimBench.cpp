// The inn under `brumalo sim`: one fixed step, without the sim's machinery (the engine's step
// alone) and with it (the autopilot before the step, the invariants after it), and how many times
// faster than real time it runs; machineryUs is the part of a step spent in the machinery.
// - The completed inn: every catalogue object owned at its top level, every area open; at once,
//   and after ten game minutes, when its lines and rooms are full.
// - The game as the sim saved it on its way: a new inn, then at region 1, 2, 3 and the whole inn
//   (BenchInn.h makes those profiles once), each after five game minutes of play. A step costs
//   what changed, not what the inn owns, when these stay near one another.
#include <benchmark/benchmark.h>

#include "BenchInn.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/guests/Customer.h"

namespace {

using bench::BenchInn;

void Measure(benchmark::State& state, BenchInn& inn) {
    inn.machinery = {};
    for (auto _ : state) inn.Play();
    state.counters["machineryUs"] = inn.machinery.count() / static_cast<double>(state.iterations());
    const double step = engine::Time::fixedDeltaTime();
    state.counters["realTimeX"] = benchmark::Counter(static_cast<double>(state.iterations()) * step, benchmark::Counter::kIsRate);
    auto& engine = engine::Engine::Instance();
    state.counters["guests"] = static_cast<double>(engine.FindObjectsOfType<Halvane::Brumalo::Customer>().size());
    state.counters["components"] = static_cast<double>(engine.ComponentCount());
    if (!inn.Broken().empty()) state.SkipWithError(inn.Broken().c_str());
}

void PlayCompletedInn(benchmark::State& state, double warmUpSeconds) {
    engine::Engine world;
    BenchInn inn(BenchInn::Start::Completed, {}, state.range(0) != 0);
    inn.PlaySeconds(warmUpSeconds);
    Measure(state, inn);
}

constexpr const char* Stages[] = {"new inn", "region 1", "region 2", "region 3", "whole inn"};

}  // namespace

static void BM_SimCompletedInn(benchmark::State& state) { PlayCompletedInn(state, 0); }
BENCHMARK(BM_SimCompletedInn)->ArgName("machinery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_SimCompletedInnAfterTenMinutes(benchmark::State& state) { PlayCompletedInn(state, 600); }
BENCHMARK(BM_SimCompletedInnAfterTenMinutes)->ArgName("machinery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The same with the sim's machinery, on the engine's old paths one at a time, for the ratio of
// each change: 0 none, 1 every canvas laid out whole every frame (shown or not, read or not), 2 every volume's body found again on
// any change of bodies or parents, 3 every volume read at every step.
static void BM_SimCompletedInnOldPath(benchmark::State& state) {
    engine::Engine world;
    BenchInn inn(BenchInn::Start::Completed, {}, true);
    switch (state.range(0)) {
    case 1: engine::ui::UiSystem::Instance().layoutEverything = true; break;
    case 2: engine::Physics::Instance().attachEverything = true; break;
    case 3: engine::Physics::Instance().readEverything = true; break;
    default: break;
    }
    inn.PlaySeconds(600);
    Measure(state, inn);
}
BENCHMARK(BM_SimCompletedInnOldPath)->ArgName("old")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// stage: 0 a new inn, 1..3 the sim's game at region 1..3, 4 at the whole inn.
static void BM_SimStage(benchmark::State& state) {
    const auto stage = static_cast<size_t>(state.range(0));
    const auto profile = stage == 0 ? std::filesystem::path{} : bench::MilestoneProfile(Stages[stage]);
    engine::Engine world;
    BenchInn inn(stage == 0 ? BenchInn::Start::NewGame : BenchInn::Start::Profile, profile, true);
    inn.PlaySeconds(300);
    state.SetLabel(Stages[stage]);
    Measure(state, inn);
}
BENCHMARK(BM_SimStage)->ArgName("stage")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Iterations(20000);
