// Whether pooling pays for the objects the inn makes and removes most: cash notes and tips
// (Templates/Cash), guests (Templates/Guest) and dishes (Templates/Vegetable, Templates/Meat).
// Each iteration hands out 16 copies under the inn and takes them back, either made from the
// template and destroyed (what the game does) or spawned from and recycled into the pool. The
// inn is loaded first, so that a guest finds its navigation mesh as it would in play.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "tesk/pooling/PoolManager.h"

using namespace engine;

namespace {

constexpr int Batch = 16;
const char* const Templates[] = {"Templates/Cash", "Templates/Guest", "Templates/Vegetable", "Templates/Meat"};

Transform* LoadInn(Engine& world) {
    Random::SetSeed(20261223);
    Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    SceneFile::LoadScene("Inn");
    world.Step(0.02f);
    return &world.ActiveScene().CreateObject("BenchHolder")->transform();
}

}  // namespace

static void BM_MakeAndDestroy(benchmark::State& state) {
    Engine world;
    Transform* holder = LoadInn(world);
    const std::string prefab = Templates[state.range(0)];
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i)
            made.push_back(SceneFile::InstantiateTemplate(prefab, holder, {0, 0, -20}, Quaternion::Identity()));
        for (auto* o : made) world.DestroyImmediate(o);
        made.clear();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
    state.SetLabel(prefab);
}
BENCHMARK(BM_MakeAndDestroy)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

static void BM_SpawnAndRecycle(benchmark::State& state) {
    Engine world;
    Transform* holder = LoadInn(world);
    const std::string prefab = Templates[state.range(0)];
    auto* pools = Tesk::PoolManager::Instance();
    pools->RegisterPool(prefab, Batch);
    std::vector<SceneObject*> spawned;
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i)
            spawned.push_back(pools->Spawn(prefab, holder, {0, 0, -20}, {1, 1, 1}, Quaternion::Identity(), true));
        for (auto* o : spawned) pools->Recycle(o);
        spawned.clear();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
    state.SetLabel(prefab);
}
BENCHMARK(BM_SpawnAndRecycle)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
