// Guests and cars come only for a free place: a guest on the place announced (or at the
// entrance for the origin), announced to the line it is for; a car at the lane's entrance,
// driving up the lane by depth alone and into the car park, where it is gone.
#include "GuestTestWorld.h"
#include "engine/Tween.h"
#include "game/guests/Car.h"
#include "game/guests/CarManager.h"
#include "game/staff/Receptionist.h"

namespace GuestTesting {
namespace {

using engine::Vector3;

// Keeps a copy of each arrival event in the order received, so a test can count arrivals and reach
// the guest or car through the event's reference.
struct Arrivals : engine::Component {
    std::vector<EventDefine::OnHavingCustomer> guests;
    std::vector<EventDefine::OnHavingCarComing> cars;
    void OnCreate() override {
        // No event type is named here: it is deduced from the handler's parameter, so changing a
        // handler's signature changes what it listens to.
        Tesk::EventDispatcherExtension::AddListener(this, &Arrivals::Guest);
        Tesk::EventDispatcherExtension::AddListener(this, &Arrivals::Car);
    }
    void Guest(const EventDefine::OnHavingCustomer& e) { guests.push_back(e); }
    void Car(const EventDefine::OnHavingCarComing& e) { cars.push_back(e); }
};

class Arrival : public GuestWorld {
protected:
    void SetUp() override {
        // The base set-up must run first, because it creates the manager that is given its
        // entrance below.
        GuestWorld::SetUp();
        arrivals = Make("arrivals")->AddComponent<Arrivals>();
        manager->spawnCustomerPos = Point("Entrance", nullptr, {-7, 0, -14});
    }
    Arrivals* arrivals = nullptr;
};

TEST_F(Arrival, AGuestComesForAFreePlaceOrToTheEntranceWhenThePlaceIsTheOrigin) {
    auto* receptionist = Make("receptionist")->AddComponent<Receptionist>();
    // The place is what gets announced and `at` is where the guest must stand. They differ just
    // for the origin, which sends the guest to the entrance at (-7, 0, -14), even when x is off by
    // 1e-6.
    struct Case {
        const char* name;
        Vector3 place;
        Receptionist* line;
        Vector3 at;
    } cases[] = {
        {"a desk place", {3, 0, -4}, nullptr, {3, 0, -4}},
        {"a receptionist's place", {-3, 0, -4}, receptionist, {-3, 0, -4}},
        {"the origin: after a check-in", {0, 0, 0}, nullptr, {-7, 0, -14}},
        {"a hair off the origin is still the origin", {1e-6f, 0, 0}, receptionist, {-7, 0, -14}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that index 0 is this case's guest; the manager's own count is not
        // reset and reaches 4 after the loop.
        arrivals->guests.clear();
        Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnHavingEmptySlot{c.place, c.line});
        ASSERT_EQ(arrivals->guests.size(), 1u);
        Customer* guest = arrivals->guests[0].customer.Get();
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(arrivals->guests[0].receptionist.Get(), c.line);
        EXPECT_EQ(guest->transform().position(), c.at);
        EXPECT_EQ(guest->transform().parent(), &manager->transform());
        EXPECT_EQ(guest->manager.Get(), manager);
    }
    EXPECT_EQ(manager->Counts().arrived, 4u);

    // Without a usable template nothing comes, and that is said once.
    manager->customerTemplate = "Templates/NoSuchGuest";
    for (int i = 0; i < 3; ++i) Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnHavingEmptySlot{});
    // The one guest left is from the last case above, so the three failed dispatches added none,
    // and they logged a single error between them.
    EXPECT_EQ(arrivals->guests.size(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

class Cars : public Arrival {
protected:
    CarManager* MakeLane() {
        auto* o = Make("Cars");
        auto* cars = o->AddComponent<CarManager>();
        cars->spawnPos = Point("LaneStart", o, {-30, 0, -60});
        cars->carTemplate = "Templates/Car";
        return cars;
    }
    static void EmptyPlace() { Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnHavingEmptyCarWaitingSlot>(); }
};

TEST_F(Cars, ACarDrivesUpTheLaneByDepthThenIntoThePark) {
    auto* lane = MakeLane();
    EmptyPlace();
    ASSERT_EQ(arrivals->cars.size(), 1u);
    Car* car = arrivals->cars[0].car.Get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().position(), (Vector3{-30, 0, -60}));
    EXPECT_EQ(car->model->childCount(), 1) << "one body variant";

    // The target's x of 5 and height of 3 must be ignored: from (-30, 0, -60) the car ends at
    // (-30, 0, -45).
    car->MoveTo({5, 3, -45});
    StepSeconds(Car::LaneMoveTime + 0.05f);
    EXPECT_EQ(car->transform().position(), (Vector3{-30, 0, -45})) << "only the depth changes";

    // This reference turns null once the car is destroyed, which ends the loop below. The spot is
    // copied beforehand because the car cannot be read after that.
    engine::Ref<Car> alive(car);
    const Vector3 spot = car->finishPos;
    car->MoveIntoParking();
    bool crossedTheGateLine = false, tilted = false;
    Vector3 last;
    while (alive) {
        // Read before stepping, so after the loop it holds the car's position from the frame
        // before it vanished.
        last = car->transform().position();
        // Both flags latch, since the car is on the gate line and at its slope angle for just part
        // of the drive.
        crossedTheGateLine = crossedTheGateLine || std::fabs(last.z - Car::z1) < 1e-3f;
        tilted = tilted || engine::Quaternion::Angle(car->model->rotation(), engine::Quaternion::Euler(car->slope)) < 0.5f;
        Steps(1);
        // Gives up at 10 seconds of game time, so a car that never goes fails the check below
        // instead of hanging the test.
        if (engine::Time::time() > 10) break;
    }
    EXPECT_FALSE(alive) << "cars do not stay parked";
    EXPECT_TRUE(crossedTheGateLine);
    EXPECT_TRUE(tilted);
    EXPECT_LT(HorizontalDistance(last, spot), 0.3f) << "gone at its spot";

    // A switched-off manager hears no car park.
    lane->SetEnabled(false);
    EmptyPlace();
    EXPECT_EQ(arrivals->cars.size(), 1u);
    // The place announced while the manager was off is not made up for: the count goes from 1 to
    // 2, not to 3.
    lane->SetEnabled(true);
    EmptyPlace();
    EXPECT_EQ(arrivals->cars.size(), 2u);
}

}  // namespace
}  // namespace GuestTesting
