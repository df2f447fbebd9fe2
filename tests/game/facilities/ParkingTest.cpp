// The car park with the shipped car template: a lane of places along z south of the gate line, a
// zone where a player-tagged body stands, a cash pile, two parking spots and a guard, hired or
// not. What is checked is what a player sees: how many cars wait and where, how many went in,
// what lies on the pile, whether the zone is open.
#include <algorithm>
#include <string>
#include <vector>

#include "game/map/MapTestWorld.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Car.h"
#include "game/guests/CarManager.h"
#include "game/staff/SecurityStaff.h"
#include "game/facilities/Parking.h"
#include "game/cash/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"

namespace MapTesting {
namespace {

using engine::Vector3;

struct CarsComing : engine::Component {
    int count = 0;
    void OnCreate() override { Tesk::EventDispatcherExtension::AddListener(this, &CarsComing::OnCar); }
    void OnCar(const EventDefine::OnHavingCarComing&) { ++count; }
};

class CarPark : public MapWorld {
protected:
    static constexpr float Step = 0.02f;
    static constexpr float CallTime = 1;
    static constexpr uint64_t Fee = 20;
    static constexpr float LaneEntrance = -70;
    static constexpr float Places[] = {-43, -47.5f, -52, -56.5f};
    const Vector3 zoneAt{3, 0, -39};

    void SetUp() override {
        MapWorld::SetUp();
        for (auto [id, type] : {std::pair{"parking", ObjectType::Parking}, {"security", ObjectType::Security}})
            GameData::Instance()->objectsData.push_back(FreeObject(id, type, 1));
        SaveOwned({{"parking", ObjectType::Parking, 1, 1}});
        coming = Make("journal")->AddComponent<CarsComing>();

        manager = Make("Cars");
        manager->SetActive(false);
        auto* cars = manager->AddComponent<CarManager>();
        cars->spawnPos = Point("LaneEntrance", manager, {0, 0, LaneEntrance});
        cars->carTemplate = "Templates/Car";

        auto* o = Make("Parking");
        o->SetActive(false);
        auto* zone = o->AddComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->center = zoneAt + Vector3{0, 1, 0};
        zone->size = {2, 2, 2};
        zone->SetEnabled(false);
        parking = o->AddComponent<Parking>();
        parking->Info = {"parking", ObjectType::Parking, 1, 1};
        parking->interactBoxCollider = zone;
        parking->callArea = Make("ZoneMark", o);
        parking->callTime = CallTime;
        parking->parkingFee = Fee;
        parking->parkingWaitingSlotMax = 3;
        parking->cashTemplate = "Templates/Cash";
        auto* pile = Make("Pile", o);
        pile->transform().SetPosition({8, 0, -38});
        parking->sort = pile->AddComponent<SortMoneyInContainer>();
        parking->putMoneyPos = &pile->transform();
        for (float z : Places) parking->waitingPoss.emplace_back(Point("Place", o, {0, 0, z}));
        for (float x : {-5.0f, 5.0f}) parking->parkingSpots.emplace_back(Point("Spot", o, {x, 0, -33}));

        auto* g = Make("Guard", o);
        g->SetActive(false);
        guard = g->AddComponent<SecurityStaff>();
        guard->Info = {"security", ObjectType::Security, 0, 1};
        guard->callTime = 0.5f;
        guard->waitingPoss = parking->waitingPoss;

        player = Make("Player");
        player->tag = "Player";
        player->AddComponent<engine::Body>()->isKinematic = true;
        auto* body = player->AddComponent<engine::BoxCollider>();
        body->isTrigger = true;
        body->center = {0, 0.9f, 0};
        body->size = {0.6f, 1.8f, 0.6f};
        Away();
    }

    // Both switched on, the car manager first, as the shipped inn has them.
    void Open(int32_t freeSlots) {
        parking->availableSlotAmount = freeSlots;
        manager->SetActive(true);
        parking->gameObject().SetActive(true);
        Steps(1);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) World().Step(Step);
    }
    void StepSeconds(float s) { Steps(static_cast<int>(s / Step + 0.5f)); }
    void Away() { player->transform().SetPosition({20, 0, 0}); }
    // The player stands in the zone for `seconds`, then steps out.
    void Stand(float seconds) {
        player->transform().SetPosition(zoneAt);
        StepSeconds(seconds);
        Away();
        Steps(1);
    }
    static void CheckIn() { Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnHavingSlotInParking>(); }
    std::vector<Car*> LiveCars() { return World().FindObjectsOfType<Car>(); }
    // The depth of each waiting car, first first.
    static std::vector<float> DepthsOf(const std::vector<engine::Ref<Car>>& lane) {
        std::vector<float> depths;
        for (auto& car : lane)
            if (car) depths.push_back(car->transform().position().z);
        return depths;
    }
    std::vector<float> LaneDepths() { return DepthsOf(parking->cars); }

    CarsComing* coming = nullptr;
    engine::SceneObject* manager = nullptr;
    Parking* parking = nullptr;
    SecurityStaff* guard = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(CarPark, ByHandOneCarGoesInPerFreeSlotAndItsFeeLandsOnThePile) {
    struct Case {
        const char* name;
        int32_t freeSlots;
        int checkIns;               // by receptionists, before the player comes
        std::vector<float> stays;   // seconds in the zone, stepping out between
        int letIn;
        int32_t slotsAfter;
        bool zoneOpen;
    };
    const Case cases[] = {
        {"opening asks for a full lane and no more", 0, 0, {}, 0, 0, false},
        {"one slot lets one car in; a new car joins the lane", 1, 0, {3 * CallTime}, 1, 0, false},
        {"standing on lets a car in every callTime", 3, 0, {3.2f * CallTime}, 3, 0, false},
        {"check-ins give slots, at most as many as cars wait", 0, 5, {10 * CallTime}, 3, 0, false},
        {"without a free slot nothing happens", 0, 0, {3 * CallTime}, 0, 0, false},
        {"stepping out keeps the progress", 2, 0, {0.6f * CallTime, 0.5f * CallTime}, 1, 1, true},
        {"two short stays are not yet a car", 2, 0, {0.5f * CallTime, 0.3f * CallTime}, 0, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        Open(c.freeSlots);
        for (int i = 0; i < c.checkIns; ++i) CheckIn();
        for (float stay : c.stays) Stand(stay);
        StepSeconds(Car::LaneMoveTime + 0.2f);   // the lane has moved up and the cars let in are parked

        EXPECT_EQ(parking->CarsLetIn(), static_cast<uint64_t>(c.letIn));
        EXPECT_EQ(parking->sort->cashTotal, c.letIn * Fee);
        EXPECT_EQ(coming->count, 3 + c.letIn) << "every car let in is replaced";
        EXPECT_EQ(LiveCars().size(), 3u) << "the ones let in are gone at their spots";
        std::vector<float> expected(Places, Places + 3);
        EXPECT_EQ(LaneDepths(), expected) << "car i waits at place i";
        EXPECT_EQ(parking->availableSlotAmount, c.slotsAfter);
        EXPECT_EQ(parking->IsInteractEnable(), c.zoneOpen);
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CarPark, TheLaneFillsWhicheverOfItAndTheCarManagerStartsFirst) {
    struct Case {
        const char* name;
        bool parkingFirst;
        int framesBetween;
    };
    const Case cases[] = {
        {"the car manager first", false, 0},
        {"the car park first", true, 0},
        {"the car manager switched on later", true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        engine::SceneObject* order[] = {manager, &parking->gameObject()};
        if (c.parkingFirst) std::swap(order[0], order[1]);
        order[0]->SetActive(true);
        Steps(c.framesBetween);
        order[1]->SetActive(true);
        StepSeconds(Car::LaneMoveTime + 0.2f);
        EXPECT_EQ(coming->count, 3);
        EXPECT_EQ(LiveCars().size(), 3u);
        EXPECT_EQ(LaneDepths(), (std::vector<float>{Places[0], Places[1], Places[2]}));
    }

    // A car announced again waits once; switched off and on, the car park asks for no more cars.
    Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnHavingCarComing{parking->cars[0]});
    parking->gameObject().SetActive(false);
    parking->gameObject().SetActive(true);
    Steps(2);
    EXPECT_EQ(parking->cars.size(), 3u);
    EXPECT_EQ(LiveCars().size(), 3u);
}

TEST_F(CarPark, TheGuardLetsCarsInWithoutThePlayerAndCarsWaitAtTheEntranceForASlot) {
    Open(2);
    StepSeconds(Car::LaneMoveTime);
    guard->gameObject().SetActive(true);   // what the hire point does first
    parking->HireSecurity();
    EXPECT_TRUE(parking->isAuto);
    EXPECT_FALSE(parking->IsInteractEnable());
    EXPECT_FALSE(parking->callArea->activeSelf());
    const auto owned = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const auto& o) { return o.id == "security" && o.lv == 1; }));

    StepSeconds(3 * guard->callTime + Car::LaneMoveTime);
    EXPECT_EQ(parking->CarsLetIn(), 2u) << "one per free slot";
    EXPECT_EQ(parking->sort->cashTotal, 2 * Fee);
    EXPECT_EQ(parking->availableSlotAmount, 0);
    EXPECT_EQ(parking->WaitingCars(), 3u);
    // The cars that came after the hire wait where they were made.
    ASSERT_EQ(parking->cars.size(), 3u);
    const std::vector<float> waiting = LaneDepths();
    EXPECT_EQ(waiting, (std::vector<float>{Places[2], LaneEntrance, LaneEntrance}));

    // A check-in: the first car goes to the guard's lane and in.
    Car* next = parking->cars[0].Get();
    CheckIn();
    Steps(2);
    ASSERT_EQ(guard->cars.size(), 1u);
    EXPECT_EQ(guard->cars[0].Get(), next);
    StepSeconds(guard->callTime + 0.1f);
    EXPECT_EQ(parking->CarsLetIn(), 3u);
    EXPECT_EQ(LaneDepths(), (std::vector<float>{LaneEntrance, LaneEntrance, LaneEntrance}));

    // Standing in the zone does nothing now.
    Stand(3 * CallTime);
    EXPECT_EQ(parking->CarsLetIn(), 3u);

    // Hired in an earlier session, the guard is back at work when the car park first runs.
    RestartEngine();
    SetUp();
    SaveOwned({{"parking", ObjectType::Parking, 1, 1}, {"security", ObjectType::Security, 1, 1}});
    Open(1);
    EXPECT_TRUE(guard->gameObject().activeSelf());
    EXPECT_EQ(guard->Info.lv, 1u);
    EXPECT_TRUE(parking->isAuto);
    EXPECT_FALSE(parking->IsInteractEnable());
    StepSeconds(guard->callTime + Car::LaneMoveTime + 0.2f);
    EXPECT_EQ(parking->CarsLetIn(), 1u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CarPark, TheGuardsLaneMovesUpAfterEachCarWithoutGapsAndANewCarStopsBehindTheLast) {
    Open(0);
    StepSeconds(Car::LaneMoveTime + 0.2f);
    guard->callTime = 4;   // long enough to watch the lane between two cars
    guard->gameObject().SetActive(true);
    parking->HireSecurity();
    for (int i = 0; i < 3; ++i) CheckIn();
    Steps(5);
    ASSERT_EQ(guard->cars.size(), 3u) << "a car handed over per free slot";
    CheckIn();   // a slot kept for the car that comes next
    StepSeconds(Car::LaneMoveTime + 0.2f);
    const std::vector<float> full = {Places[0], Places[1], Places[2]};
    EXPECT_EQ(DepthsOf(guard->cars), full);
    const std::vector<Car*> before = {guard->cars[0].Get(), guard->cars[1].Get(), guard->cars[2].Get()};

    // The first goes in: the two behind it move up, and the new car called to the lane stops
    // behind the last of them.
    for (int i = 0; i < 400 && parking->CarsLetIn() < 1; ++i) Steps(1);
    ASSERT_EQ(parking->CarsLetIn(), 1u);
    StepSeconds(Car::LaneMoveTime + 0.2f);
    ASSERT_EQ(guard->cars.size(), 3u);
    EXPECT_EQ(guard->cars[0].Get(), before[1]);
    EXPECT_EQ(guard->cars[1].Get(), before[2]);
    EXPECT_EQ(DepthsOf(guard->cars), full);

    // A car of the lane that is gone leaves no gap: when the next goes in, the rest close up.
    engine::Destroy(&guard->cars[1]->gameObject());
    for (int i = 0; i < 400 && parking->CarsLetIn() < 2; ++i) Steps(1);
    ASSERT_EQ(parking->CarsLetIn(), 2u);
    StepSeconds(Car::LaneMoveTime + 0.2f);
    EXPECT_TRUE(std::all_of(guard->cars.begin(), guard->cars.end(), [](auto& car) { return bool(car); }))
        << "gone cars are dropped from the lane";
    const std::vector<float> depths = DepthsOf(guard->cars);
    EXPECT_EQ(depths, std::vector<float>(Places, Places + depths.size())) << "car i waits at place i";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace MapTesting
