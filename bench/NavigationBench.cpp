#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/Engine.h"
#include "engine/NavAgent.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"

using namespace engine;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

Shape* Solid(Scene& scene, Vector3 position, Vector3 size, ShapeKind kind = ShapeKind::Box) {
    auto* o = scene.CreateObject("Solid");
    o->transform().SetLocalPosition(position);
    auto* s = o->AddComponent<Shape>();
    s->kind = kind;
    s->size = size;
    s->obstacle = true;
    return s;
}

// An inn-sized floor, 60 x 80 m: a 4 x 6 grid of rooms (15 x 13.3 m) whose walls have a 1.6 m
// door in the middle of every side, and five pieces of furniture per room; 204 obstacles in all.
void BuildInn(Scene& scene) {
    auto* floor = Solid(scene, {0, -0.1f, 0}, {60, 0.2f, 80});
    floor->obstacle = false;
    floor->walkable = true;
    const float x0 = -30, z0 = -40, w = 15, d = 80.0f / 6, t = 0.2f, h = 2.5f, door = 1.6f;
    Solid(scene, {0, h / 2, z0}, {60, h, t});
    Solid(scene, {0, h / 2, -z0}, {60, h, t});
    Solid(scene, {x0, h / 2, 0}, {t, h, 80});
    Solid(scene, {-x0, h / 2, 0}, {t, h, 80});
    auto wallWithDoor = [&](Vector3 from, Vector3 to) {   // along x or z
        Vector3 mid = (from + to) * 0.5f, along = (to - from).Normalized();
        float half = Vector3::Distance(from, to) / 2, piece = half - door / 2;
        for (float side : {-1.0f, 1.0f}) {
            Vector3 c = mid + along * (side * (door / 2 + piece / 2));
            Vector3 size = along.x != 0 ? Vector3{piece, h, t} : Vector3{t, h, piece};
            Solid(scene, {c.x, h / 2, c.z}, size);
        }
    };
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 6; ++row) {
            float rx = x0 + col * w, rz = z0 + row * d;
            if (col > 0) wallWithDoor({rx, 0, rz}, {rx, 0, rz + d});
            if (row > 0) wallWithDoor({rx, 0, rz}, {rx + w, 0, rz});
            Vector3 c{rx + w / 2, 0, rz + d / 2};
            Solid(scene, c + Vector3{-4.5f, 0.3f, -3.8f}, {2, 0.6f, 1});     // bed
            Solid(scene, c + Vector3{4.5f, 0.9f, -3.8f}, {1.2f, 1.8f, 0.6f}); // cabinet
            Solid(scene, c + Vector3{-4.5f, 0.4f, 3.8f}, {1.5f, 0.8f, 1.5f}); // table
            Solid(scene, c + Vector3{4.5f, 0.5f, 3.8f}, {1, 1, 1});           // chest
            Solid(scene, c + Vector3{0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, ShapeKind::Cylinder);   // tub
        }
}

// Random points on the mesh the agents walk between, the same for both kinds of agent.
std::vector<Vector3> Spots(NavMesh& mesh, int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-29, 29), z(-39, 39);
    std::vector<Vector3> spots;
    while (static_cast<int>(spots.size()) < count) {
        Vector3 p;
        if (mesh.ClosestPoint({x(random), 0, z(random)}, p)) spots.push_back(p);
    }
    return spots;
}

// Game logic: off to the next spot as soon as the agent has arrived.
struct Walker : Component {
    NavAgent* agent = nullptr;
    const std::vector<Vector3>* spots = nullptr;
    size_t next = 0;
    void OnUpdate() override {
        if (!agent->HasPath()) agent->SetDestination((*spots)[next++ % spots->size()]);
    }
};

}  // namespace

// One engine frame with N agents on their own path corridors walking from spot to spot across the
// inn, re-planning on every arrival (the game-logic component that sends them is included).
static void BM_NavAgentsFrame(benchmark::State& state) {
    Engine world;
    Scene& scene = Engine::Instance().ActiveScene();
    BuildInn(scene);
    auto spots = Spots(NavigationSystem::Instance().Mesh(), 4096);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = scene.CreateObject("Guest");
        o->transform().SetLocalPosition(spots[i]);
        auto* walker = o->AddComponent<Walker>();
        walker->agent = o->AddComponent<NavAgent>();
        walker->spots = &spots;
        walker->next = static_cast<size_t>(i) * 7 + 1;
    }
    Engine::Instance().StepFrames(120, FrameTime);   // past the first plans of everyone at once
    int plans = 0;
    for (auto* a : scene.FindObjectsOfType<NavAgent>()) plans -= a->PlanCount();
    for (auto _ : state) Engine::Instance().Step(FrameTime);
    for (auto* a : scene.FindObjectsOfType<NavAgent>()) plans += a->PlanCount();
    state.counters["plansPerFrame"] = static_cast<double>(plans) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavAgentsFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same walk with a Detour crowd (steering, local avoidance, separation) for comparison.
static void BM_DetourCrowdFrame(benchmark::State& state) {
    Engine world;
    Scene& scene = Engine::Instance().ActiveScene();
    BuildInn(scene);
    NavMesh& mesh = NavigationSystem::Instance().Mesh();
    auto spots = Spots(mesh, 4096);
    const int n = static_cast<int>(state.range(0));
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(n, 0.3f, mesh.Detour());
    dtCrowdAgentParams params{};
    params.radius = 0.3f;
    params.height = 1.8f;
    params.maxAcceleration = 20;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2;
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const dtQueryFilter* filter = crowd->getFilter(0);
    const float extents[3] = {1, 2, 1};
    std::vector<size_t> next(n);
    std::vector<Vector3> target(n);
    auto send = [&](int i) {
        Vector3 p = spots[next[i]++ % spots.size()];
        const float at[3] = {p.x, p.y, p.z};
        dtPolyRef ref = 0;
        float onMesh[3];
        query->findNearestPoly(at, extents, filter, &ref, onMesh);
        crowd->requestMoveTarget(i, ref, onMesh);
        target[i] = p;
    };
    for (int i = 0; i < n; ++i) {
        const float at[3] = {spots[i].x, spots[i].y, spots[i].z};
        crowd->addAgent(at, &params);
        next[i] = static_cast<size_t>(i) * 7 + 1;
        send(i);
    }
    int sent = 0;
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            const float* p = crowd->getAgent(i)->npos;
            if (HorizontalDistance({p[0], p[1], p[2]}, target[i]) < 0.3f) {
                send(i);
                ++sent;
            }
        }
        crowd->update(FrameTime, nullptr);
    };
    for (int i = 0; i < 120; ++i) frame();
    sent = 0;
    for (auto _ : state) frame();
    state.counters["plansPerFrame"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_DetourCrowdFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole build of the inn's mesh, by cell size in millimetres and tile size in cells (0: one tile).
static void BM_NavMeshRebuild(benchmark::State& state) {
    Engine world;
    BuildInn(Engine::Instance().ActiveScene());
    auto& navigation = NavigationSystem::Instance();
    navigation.Settings().cellSize = static_cast<float>(state.range(0)) / 1000;
    navigation.Settings().tileSize = static_cast<int>(state.range(1));
    for (auto _ : state) {
        navigation.Mesh().Clear();
        navigation.Rebuild();
    }
    state.counters["polygons"] = navigation.Mesh().PolygonCount();
}
BENCHMARK(BM_NavMeshRebuild)
    ->ArgNames({"cellMm", "tileSize"})
    ->ArgsProduct({{100, 150, 200}, {0, 64}})
    ->Unit(benchmark::kMillisecond);

// The same mesh rebuilt after one wall of the inn came down: only the tiles it reached.
static void BM_NavMeshRebuildOneWall(benchmark::State& state) {
    Engine world;
    Scene& scene = Engine::Instance().ActiveScene();
    BuildInn(scene);
    Shape* wall = Solid(scene, {-15, 1.25f, -10}, {0.2f, 2.5f, 12});
    auto& navigation = NavigationSystem::Instance();
    navigation.Settings().tileSize = static_cast<int>(state.range(0));
    navigation.Mesh();
    for (auto _ : state) {
        wall->gameObject().SetActive(!wall->gameObject().activeSelf());
        navigation.Rebuild();
    }
    state.counters["tilesRebuilt"] = navigation.Mesh().TilesBuiltLastTime();
}
BENCHMARK(BM_NavMeshRebuildOneWall)->ArgName("tileSize")->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);

// One path plan (nearest polygons, A* over the polygons, straight path) between random spots.
static void BM_NavPathPlan(benchmark::State& state) {
    Engine world;
    BuildInn(Engine::Instance().ActiveScene());
    NavMesh& mesh = NavigationSystem::Instance().Mesh();
    auto spots = Spots(mesh, 1024);
    NavPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        mesh.FindPath(spots[i % spots.size()], spots[(i + 1) % spots.size()], path);
        corners += path.corners.size();
        ++i;
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavPathPlan)->Unit(benchmark::kMicrosecond);
