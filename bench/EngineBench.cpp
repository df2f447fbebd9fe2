#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void OnUpdate() override { angle += 0.5f; }
};

struct Waiter : Component {
    int resumes = 0;
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

}  // namespace

// One frame of the loop with N components that each have an update hook (no fixed step).
static void BM_StepWithUpdatingComponents(benchmark::State& state) {
    Engine world;
    auto& scene = Engine::Instance().ActiveScene();
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("spinner")->AddComponent<Spinner>();
    Engine::Instance().Step(0);
    for (auto _ : state) Engine::Instance().Step(0.001f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame in which N waiting routines are each resumed once.
static void BM_ResumeWaitingRoutines(benchmark::State& state) {
    Engine world;
    auto* host = Engine::Instance().ActiveScene().CreateObject("host");
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = host->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    Engine::Instance().Step(0);
    for (auto _ : state) Engine::Instance().Step(0.001f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
