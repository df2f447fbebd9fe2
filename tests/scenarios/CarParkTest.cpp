// The shipped inn with the car park bought in an earlier session. By hand: the player walks
// through the joystick from the reception into the car park's zone and stays; the ring fills,
// the first car of the lane crosses the gate line and is gone at a bay, the lane moves up and a
// new car joins it, the fee lands on the pile, and the player walks onto the pile and takes
// exactly what the cars paid. With the guard hired as well (and the receptionists and region 1's
// cleaner, so that check-ins keep freeing slots), cars go in for three minutes without the player.
#include <algorithm>
#include <string>
#include <vector>

#include "InnScenario.h"
#include "app/UserData.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/guests/Car.h"
#include "game/guests/CarManager.h"
#include "game/staff/Receptionist.h"
#include "game/staff/SecurityStaff.h"
#include "game/facilities/Parking.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/facilities/Reception.h"
#include "game/cash/SortMoneyInContainer.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class CarParkScenario : public InnScenario {
protected:
    Parking* parking = nullptr;

    void Start(const std::vector<Tesk::ObjectData>& owned) {
        StartInn(owned);
        parking = World().FindObjectOfType<Parking>();
        ASSERT_TRUE(player && parking);
        Frames(1);
    }
    Vector3 ZoneCentre() const {
        const auto& zone = *parking->interactBoxCollider;
        return zone.transform().TransformPoint(zone.center);
    }
    // Every waiting car on the lane's line, car i at place i.
    void ExpectAFullLane() {
        ASSERT_EQ(parking->cars.size(), parking->waitingPoss.size());
        for (size_t i = 0; i < parking->cars.size(); ++i) {
            const Vector3 car = parking->cars[i]->transform().position(), place = parking->waitingPoss[i]->position();
            EXPECT_LT(HorizontalDistance(car, place), 0.01f) << "car " << i;
        }
    }
};

TEST_F(CarParkScenario, ThePlayerLetsCarsInFromTheZoneAndTakesTheirFeesFromThePile) {
    Start({{"parking", ObjectType::Parking, 1, 1}});
    ASSERT_TRUE(parking->IsActiveAndEnabled());
    ASSERT_FALSE(parking->isAuto);
    ASSERT_EQ(parking->parkingWaitingSlotMax, 4);
    ASSERT_TRUE(StepUntil([&] { return parking->cars.size() == 4; }, 1)) << "the car park asks for a full lane";
    Frames(static_cast<int>(Car::LaneMoveTime * 60) + 6);
    ExpectAFullLane();
    EXPECT_TRUE(parking->IsInteractEnable()) << "slots are free when the car park opens";
    const uint64_t cashAtStart = Tesk::UserData::CurrentCash();

    Ref<Car> first = parking->cars[0];
    Walk("into the car park's zone", ZoneCentre());
    float ring = 0;
    bool crossedTheGate = false;
    ASSERT_TRUE(StepUntil([&] {
        ring = std::max(ring, parking->countDown->FillAmount());
        crossedTheGate = crossedTheGate || (first && std::fabs(first->transform().position().z - Car::z1) < 1e-3f);
        return parking->CarsLetIn() == 2;
    }, 2 * parking->callTime + 1)) << "standing on lets a car in every callTime";
    EXPECT_GT(ring, 0.5f) << "the ring filled";
    ASSERT_TRUE(StepUntil([&] { return !first; }, 2)) << "the first car is gone at its bay";
    EXPECT_TRUE(crossedTheGate);
    EXPECT_EQ(parking->sort->cashTotal, 2 * parking->parkingFee);

    Walk("onto the car park's pile", parking->sort->transform().position(), 0.4f);
    ASSERT_TRUE(StepUntil([&] { return parking->sort->cashTotal == 0; }, 2));
    EXPECT_EQ(Tesk::UserData::CurrentCash(), cashAtStart + 2 * parking->parkingFee);
    EXPECT_EQ(parking->CarsLetIn(), 2u) << "nothing more once the player left";
    Frames(static_cast<int>(Car::LaneMoveTime * 60) + 6);
    ExpectAFullLane();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CarParkScenario, WithTheGuardHiredCarsGoInWithoutThePlayer) {
    Start({{"parking", ObjectType::Parking, 1, 1}, {"security", ObjectType::Security, 1, 1},
           {"room_1_2", ObjectType::Room, 1, 1}, {"room_1_3", ObjectType::Room, 1, 1}, {"room_1_4", ObjectType::Room, 1, 1},
           {"receptionist_1", ObjectType::Receptionist, 1, 1}, {"receptionist_2", ObjectType::Receptionist, 1, 1},
           {"cleaner_1", ObjectType::Cleaner, 1, 1}});
    ASSERT_TRUE(parking->isAuto);
    ASSERT_TRUE(parking->security && parking->security->IsActiveAndEnabled());
    EXPECT_FALSE(parking->IsInteractEnable());
    EXPECT_FALSE(parking->callArea->activeSelf());
    const Vector3 playerAt = player->transform().position();
    constexpr uint64_t SlotsAtOpening = 4;   // the scene's

    Seconds(180, Time::fixedDeltaTime());

    uint64_t checkIns = 0;
    for (auto* r : World().FindObjectsOfType<Receptionist>()) checkIns += r->CheckIns();
    std::printf("[ car park ] %llu cars let in by the guard after %llu check-ins in 180 s\n",
                static_cast<unsigned long long>(parking->CarsLetIn()), static_cast<unsigned long long>(checkIns));
    EXPECT_GT(checkIns, 0u);
    // Every slot, the opening's and one per check-in, went to a car: let in, with the guard, or
    // still free.
    EXPECT_EQ(parking->CarsLetIn() + parking->security->WaitingCars() + static_cast<uint64_t>(parking->availableSlotAmount),
              SlotsAtOpening + checkIns);
    EXPECT_GE(parking->CarsLetIn() + 2, SlotsAtOpening + checkIns) << "the guard keeps up";
    EXPECT_EQ(parking->sort->cashTotal, parking->CarsLetIn() * parking->parkingFee);
    EXPECT_EQ(parking->WaitingCars(), 4u) << "every car let in was replaced";
    EXPECT_LT(HorizontalDistance(player->transform().position(), playerAt), 0.01f) << "without the player";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
