#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

using namespace engine;

// One frame with N endless yoyo moves running on N objects.
static void BM_StepRunningTweens(benchmark::State& state) {
    Engine world;
    auto& scene = Engine::Instance().ActiveScene();
    for (int i = 0; i < state.range(0); ++i) {
        Transform& t = scene.CreateObject("mover")->transform();
        Tween::Move(t, {1, 2, 3}, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Engine::Instance().Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting a short move and killing it by target, as a button press does.
static void BM_StartAndKillByTarget(benchmark::State& state) {
    Engine world;
    Transform& t = Engine::Instance().ActiveScene().CreateObject("button")->transform();
    for (auto _ : state) {
        Tween::Scale(t, 1.1f, 0.2f);
        benchmark::DoNotOptimize(Tween::Kill(&t));
    }
}
BENCHMARK(BM_StartAndKillByTarget);
