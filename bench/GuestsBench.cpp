// The shipped inn under a crowd: every area and bedroom owned, both receptionists hired, each
// receptionist's line lengthened to half the crowd on a queueing field laid south of the
// entrance (set up here, not in the shipped data). The lines move up with every check-in,
// checked-in guests walk to their rooms, sleep and go home, replacements walk in from the
// entrance, and dirty rooms are cleaned at once. Measured: one fixed step (one frame of 0.02 s)
// over 20 s of play, for 100, 500 and 2,000 guests, which either stand on their places from the
// start, as the receptionists call them, or all start at the entrance and walk to their places
// through each other (the worst case: every guest overlaps every other at first).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/NavigationSystem.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Customer.h"
#include "game/staff/Receptionist.h"
#include "game/supplies/RefillByDuration.h"
#include "game/facilities/Room.h"
#include "tesk/EventDispatcher.h"
#include "game/EventDefine.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float Step = 0.02f;
constexpr float Spacing = 0.8f;                 // between places on the field
constexpr Vector3 Entrance{-7, 0, -50};

// The inn on a saved game that owns everything a crowd needs.
void OwnTheInn() {
    Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    auto inventory = Tesk::UserData::Inventory();
    for (const auto& object : GameData::Instance()->objectsData)
        if (object.type == ObjectType::Area || object.type == ObjectType::Room || object.type == ObjectType::Receptionist)
            inventory.SaveItem({object.id, object.type, 1, 1}, false);
    inventory.Save();
}

// `count` places in rows across the field, each row walked the other way, first place nearest
// the inn.
std::vector<Ref<Transform>> LinePlaces(Scene& scene, int count, float x0, float x1, float zStart) {
    auto* group = scene.CreateObject("CrowdPlaces");
    std::vector<Ref<Transform>> places;
    const int perRow = static_cast<int>((x1 - x0) / Spacing);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        const float x = row % 2 == 0 ? x0 + col * Spacing : x1 - col * Spacing;
        auto* place = scene.CreateObject("Place", &group->transform());
        place->transform().SetPosition({x, 0, zStart - row * Spacing});
        places.emplace_back(&place->transform());
    }
    return places;
}

void CleanDirtyRooms(const std::vector<Room*>& rooms) {
    for (auto* room : rooms)
        if (room->RefillTarget())
            for (auto& object : room->refillableObjects) object->OnCompleted();
}

}  // namespace

static void BM_InnCrowdFixedStep(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    Engine world;
    Random::SetSeed(20261223);
    OwnTheInn();
    SceneFile::LoadScene("Inn");
    Scene& scene = Engine::Instance().ActiveScene();

    // The field: 60 m across, south of the home point, joined to the path.
    auto* field = scene.CreateObject("QueueField")->AddComponent<Shape>();
    field->transform().SetPosition({-7, 0, -76});
    field->size = {60, 0.1f, 48};
    field->center = {0, -0.05f, 0};
    field->walkable = true;
    std::vector<Receptionist*> staff = Engine::Instance().FindObjectsOfType<Receptionist>(true);
    for (size_t k = 0; k < staff.size(); ++k) {
        const float x0 = k == 0 ? -36.0f : -6.0f;
        staff[k]->waitingPoss = LinePlaces(scene, crowd / static_cast<int>(staff.size()), x0, x0 + 28, -53);
    }

    // The first frame starts the inn: the receptionists call one guest per place.
    Engine::Instance().Step(Step);
    Halvane::Brumalo::UI::PressPlay();
    if (state.range(1) == 1)
        for (auto* guest : Engine::Instance().FindObjectsOfType<Customer>())
            guest->transform().SetPosition(Entrance + Vector3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.0f, 1.0f)});
    std::vector<Room*> rooms = Engine::Instance().FindObjectsOfType<Room>();
    for (int i = 0; i < 5; ++i) Engine::Instance().Step(Step);

    for (auto _ : state) {
        Engine::Instance().Step(Step);
        CleanDirtyRooms(rooms);
    }
    size_t guests = Engine::Instance().FindObjectsOfType<Customer>().size();
    state.counters["guests"] = static_cast<double>(guests);
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.SetLabel(state.range(1) == 1 ? "from the entrance" : "on their places");
}
BENCHMARK(BM_InnCrowdFixedStep)
    ->ArgNames({"guests", "fromEntrance"})
    ->ArgsProduct({{100, 500, 2000}, {0, 1}})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);
