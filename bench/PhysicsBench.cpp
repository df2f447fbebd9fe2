#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// N volumes on an inn-like floor at a fixed density: a tenth are walkers (upright capsules on
// dynamic bodies), the rest furniture and zones (boxes, three in ten of them triggers).
std::vector<Body*> BuildFloor(int volumes) {
    auto& scene = Engine::Instance().ActiveScene();
    std::mt19937 rng(42);
    const float side = 80.0f * std::sqrt(volumes / 2000.0f);
    std::uniform_real_distribution<float> across(0, side), size(0.5f, 2.0f), yaw(0, 360), unit(0, 1);
    const int walkers = volumes / 10;
    for (int i = 0; i < volumes - walkers; ++i) {
        auto* o = scene.CreateObject("furniture");
        o->transform().SetLocalPosition({across(rng), 1, across(rng)});
        o->transform().SetLocalEulerAngles({0, yaw(rng), 0});
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {size(rng), 2, size(rng)};
        box->isTrigger = unit(rng) < 0.3f;
    }
    std::vector<Body*> bodies;
    for (int i = 0; i < walkers; ++i) {
        auto* o = scene.CreateObject("guest");
        o->transform().SetLocalPosition({across(rng), 0.9f, across(rng)});
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        bodies.push_back(o->AddComponent<Body>());
    }
    return bodies;
}

}  // namespace

// One fixed physics step: walkers move at 1.5 m/s on circles (so they stay in the floor's
// density), slide along what they meet, then overlaps are found and their messages sent.
static void BM_PhysicsFixedStep(benchmark::State& state) {
    Engine world;
    auto bodies = BuildFloor(static_cast<int>(state.range(0)));
    auto& physics = Physics::Instance();
    int64_t step = 0;
    for (auto _ : state) {
        float heading = 0.01f * static_cast<float>(step++);
        for (size_t i = 0; i < bodies.size(); ++i) {
            float a = heading + static_cast<float>(i);
            bodies[i]->velocity = {1.5f * std::cos(a), 0, 1.5f * std::sin(a)};
        }
        physics.Step(EngineSystem::Phase::FixedStep);
    }
    state.counters["pairs"] = static_cast<double>(physics.PairCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
