// The shipped inn, stepped as the headless runner steps it: idle, and with crowds of walking guests
// made from the guest template (kinematic body, trigger capsule, navigation agent).
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/NavAgent.h"
#include "engine/NavigationSystem.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;

namespace {

// The inn after its first frame and the start of play, on a fresh in-memory store.
void StartInn() {
    Prefs::UseInMemory();
    Random::SetSeed(20261223);
    Tesk::UserDataProgress::Bind();
    Tesk::UserData::Inventory();
    SceneFile::LoadScene("Inn");
    Engine::Instance().Step(Time::fixedDeltaTime());
    Halvane::Brumalo::UI::PressPlay();
}

// Off to the next spot as soon as the agent has arrived.
struct Wanderer : Component {
    NavAgent* agent = nullptr;
    const std::vector<Vector3>* spots = nullptr;
    size_t next = 0;
    void OnUpdate() override {
        if (!agent->HasPath()) agent->SetDestination((*spots)[next++ % spots->size()]);
    }
};

// Spots on the inn's mesh the guests walk between, all reachable from the inn's middle.
std::vector<Vector3> Spots(int count) {
    NavMesh& mesh = NavigationSystem::Instance().Mesh();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-30, 30), z(-40, 90);
    Vector3 middle;
    mesh.ClosestPoint({0, 0, 0}, middle);
    std::vector<Vector3> spots;
    NavPath path;
    while (static_cast<int>(spots.size()) < count) {
        Vector3 at{x(random), 0, z(random)}, p;
        if (mesh.ClosestPoint(at, p) && HorizontalDistance(at, p) < 0.1f && mesh.FindPath(middle, p, path) &&
            !path.partial)
            spots.push_back(p);
    }
    return spots;
}

// Guests as the template makes them, with their own visit switched off: here they only walk.
void AddGuests(int count, const std::vector<Vector3>& spots) {
    for (int i = 0; i < count; ++i) {
        auto* guest = SceneFile::InstantiateTemplate("Templates/Guest", nullptr, spots[i % spots.size()], {});
        if (auto* visit = guest->GetComponent<Halvane::Brumalo::Customer>()) visit->SetEnabled(false);
        auto* wanderer = guest->AddComponent<Wanderer>();
        wanderer->agent = guest->GetComponent<NavAgent>();
        wanderer->spots = &spots;
        wanderer->next = static_cast<size_t>(i) * 7 + 1;
    }
}

}  // namespace

// One headless frame of the idle inn, whose frame time is one fixed step: the cost of a fixed
// step, and (as a counter) how many times faster than real time the inn runs.
static void BM_InnIdleFixedStep(benchmark::State& state) {
    Engine world;
    StartInn();
    const float step = Time::fixedDeltaTime();
    Engine::Instance().StepFrames(60, step);
    for (auto _ : state) Engine::Instance().Step(step);
    state.counters["realTimeX"] = benchmark::Counter(static_cast<double>(state.iterations()) * step,
                                                     benchmark::Counter::kIsRate);
    state.counters["pairs"] = static_cast<double>(Physics::Instance().PairCount());
    state.counters["volumes"] = static_cast<double>(Physics::Instance().VolumeCount());
    state.counters["components"] = static_cast<double>(Engine::Instance().ComponentCount());
}
BENCHMARK(BM_InnIdleFixedStep)->Unit(benchmark::kMicrosecond);

// The same at a drawing rate of 60 frames a second (five fixed steps every six frames).
static void BM_InnIdleFrame60(benchmark::State& state) {
    Engine world;
    StartInn();
    const float frame = 1.0f / 60.0f;
    Engine::Instance().StepFrames(60, frame);
    for (auto _ : state) Engine::Instance().Step(frame);
    state.counters["realTimeX"] = benchmark::Counter(static_cast<double>(state.iterations()) * frame,
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InnIdleFrame60)->Unit(benchmark::kMicrosecond);

// One fixed-step frame of the inn with N guests walking from spot to spot across it; with the
// project's layer matrix (guests apart), or (layers:0) with every layer meeting every other.
static void BM_InnWalkingGuests(benchmark::State& state) {
    Engine world;
    StartInn();
    if (state.range(1) == 0) {
        LayerMatrix all = Physics::Instance().Layers();
        for (int a = 0; a < LayerMatrix::Count; ++a)
            for (int b = 0; b < LayerMatrix::Count; ++b) all.SetMeets(a, b, true);
        Physics::Instance().SetLayers(all);
    }
    auto spots = Spots(4096);
    AddGuests(static_cast<int>(state.range(0)), spots);
    const float step = Time::fixedDeltaTime();
    Engine::Instance().StepFrames(120, step);   // past everyone's first plan
    auto plans = [] {
        int total = 0;
        for (auto* agent : Engine::Instance().FindObjectsOfType<NavAgent>()) total += agent->PlanCount();
        return total;
    };
    const int plansBefore = plans();
    for (auto _ : state) Engine::Instance().Step(step);
    state.counters["pairs"] = static_cast<double>(Physics::Instance().PairCount());
    state.counters["plansPerStep"] = static_cast<double>(plans() - plansBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InnWalkingGuests)
    ->ArgNames({"guests", "layers"})
    ->ArgsProduct({{100, 500, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The stall when an area is bought: the walls between it and the inn come down (or, every other
// time, go up again) and the navigation mesh is rebuilt; by tile size in cells (0: one tile).
static void BM_InnNavRebuild(benchmark::State& state) {
    Engine world;
    auto& navigation = NavigationSystem::Instance();
    navigation.Settings().tileSize = static_cast<int>(state.range(0));
    StartInn();
    navigation.Mesh();
    SceneObject* walls = Engine::Instance().ActiveScene().Find("Building/Region2/HideWalls");
    for (auto _ : state) {
        walls->SetActive(!walls->activeSelf());
        navigation.Rebuild();
    }
    state.counters["polygons"] = navigation.Mesh().PolygonCount();
    state.counters["tilesRebuilt"] = navigation.Mesh().TilesBuiltLastTime();
}
BENCHMARK(BM_InnNavRebuild)->ArgName("tileSize")->Arg(0)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// The first build of the inn's mesh, when the scene loads.
static void BM_InnNavFirstBuild(benchmark::State& state) {
    Engine world;
    auto& navigation = NavigationSystem::Instance();
    navigation.Settings().tileSize = static_cast<int>(state.range(0));
    StartInn();
    for (auto _ : state) {
        navigation.Mesh().Clear();
        navigation.Rebuild();
    }
    state.counters["polygons"] = navigation.Mesh().PolygonCount();
}
BENCHMARK(BM_InnNavFirstBuild)->ArgName("tileSize")->Arg(0)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);
