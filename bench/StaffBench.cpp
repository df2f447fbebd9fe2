// The shipped inn fully built and staffed: every area and bedroom owned, both receptionists
// hired, and either the rooms cleaned at once by the benchmark with no car park (the guests
// alone), or the four cleaners at work and the car park open with its guard letting cars in, or
// (supplied) the rooms cleaned at once with every bath and toilet block open and the three
// loaders carrying towels and paper to them from the storage.
// Measured: one fixed step (one frame of 0.02 s) once the inn has run for a minute, so that the
// cleaners have rooms to walk to and the lane has turned over. The two do not hold the same
// guests: cleaners turn rooms over more slowly than the benchmark does, so fewer guests are about
// (the counters say how many).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/guests/Car.h"
#include "game/guests/Customer.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Loader.h"
#include "game/facilities/Parking.h"
#include "game/supplies/RefillByDuration.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float Step = 0.02f;
constexpr int WarmUpFrames = 3000;   // a minute of play

enum class Setup { GuestsAlone = 0, Staffed = 1, Supplied = 2 };

void OwnTheInn(Setup setup) {
    Prefs::UseInMemory();
    Tesk::UserDataProgress::Bind();
    auto inventory = Tesk::UserData::Inventory();
    auto wanted = [setup](ObjectType type) {
        switch (type) {
        case ObjectType::Area:
        case ObjectType::Room:
        case ObjectType::Receptionist: return true;
        case ObjectType::Cleaner:
        case ObjectType::Parking:
        case ObjectType::Security: return setup == Setup::Staffed;
        case ObjectType::Onsen:
        case ObjectType::Toilet:
        case ObjectType::Storage:
        case ObjectType::Loader: return setup == Setup::Supplied;
        default: return false;
        }
    };
    for (const auto& object : GameData::Instance()->objectsData)
        if (wanted(object.type)) inventory.SaveItem({object.id, object.type, 1, 1}, false);
    inventory.Save();
}

void CleanDirtyRooms(const std::vector<Room*>& rooms) {
    for (auto* room : rooms)
        if (room->RefillTarget())
            for (auto& object : room->refillableObjects) object->OnCompleted();
}

}  // namespace

static void BM_InnStaffFixedStep(benchmark::State& state) {
    const auto setup = static_cast<Setup>(state.range(0));
    const bool staffed = setup == Setup::Staffed;
    Engine world;
    Random::SetSeed(20261223);
    OwnTheInn(setup);
    SceneFile::LoadScene("Inn");
    Engine::Instance().Step(Step);
    Halvane::Brumalo::UI::PressPlay();
    std::vector<Room*> rooms = Engine::Instance().FindObjectsOfType<Room>();
    auto frame = [&] {
        Engine::Instance().Step(Step);
        if (!staffed) CleanDirtyRooms(rooms);
    };
    for (int i = 0; i < WarmUpFrames; ++i) frame();

    for (auto _ : state) frame();

    uint64_t cleaned = 0;
    for (auto* cleaner : Engine::Instance().FindObjectsOfType<Cleaner>()) cleaned += cleaner->RoomsCleaned();
    auto* parking = Engine::Instance().FindObjectOfType<Parking>();
    state.counters["guests"] = static_cast<double>(Engine::Instance().FindObjectsOfType<Customer>().size());
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["roomsCleaned"] = static_cast<double>(cleaned);
    state.counters["carsLetIn"] = parking ? static_cast<double>(parking->CarsLetIn()) : 0.0;
    int busy = 0;
    for (auto* loader : Engine::Instance().FindObjectsOfType<Loader>()) busy += loader->IsBusy();
    state.counters["loadersBusy"] = busy;
    auto* storage = Engine::Instance().FindObjectOfType<Storage>();
    state.counters["openRequests"] = storage ? static_cast<double>(storage->needRefills.size()) : 0.0;
    const char* labels[] = {"rooms cleaned at once, no car park", "cleaners and car park", "rooms cleaned at once, baths, toilets and loaders"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_InnStaffFixedStep)->ArgName("setup")->Arg(0)->Arg(1)->Arg(2)->Iterations(3000)->Unit(benchmark::kMillisecond);
