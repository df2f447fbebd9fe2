// The shipped inn with both receptionists hired in an earlier session: the desk deals its rooms
// without the player for ten minutes of play while the test stands in for the cleaner that is
// hired later (every dirty room is cleaned at once). No room is ever held by two guests, every
// guest given a room reaches its bed, and at the end every guest is home or on its way to a live
// target: a place in its line or the room it holds.
#include <map>
#include <set>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerManager.h"
#include "game/staff/Receptionist.h"
#include "game/world/Reception.h"
#include "game/world/ReceptionLine.h"
#include "game/world/RefillByDuration.h"
#include "game/world/Room.h"
#include "game/world/SortMoneyInContainer.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float PlaySeconds = 600;
constexpr float ReachBedWithin = 30;   // seconds from check-in

class Receptionists : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Prefs::UseInMemory();
        Tesk::UserDataProgress::Bind();
        auto inventory = Tesk::UserData::Inventory();
        for (const char* id : {"room_1_2", "room_1_3", "room_1_4"}) inventory.SaveItem({id, ObjectType::Room, 1, 1}, false);
        for (const char* id : {"receptionist_1", "receptionist_2"}) inventory.SaveItem({id, ObjectType::Receptionist, 1, 1}, false);
        inventory.Save();
        SceneFile::LoadScene("Inn");
        Frames(1);
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    }
};

TEST_F(Receptionists, DealWithoutThePlayerForTenMinutesAndNoGuestIsLeftWithARoomItNeverReaches) {
    auto* desk = World().FindObjectOfType<Reception>();
    auto* guests = World().FindObjectOfType<CustomerManager>();
    ASSERT_TRUE(desk && guests);
    ASSERT_TRUE(desk->isAuto);
    std::vector<Receptionist*> staff;
    for (auto& r : desk->receptionists) staff.push_back(r.Get());
    ASSERT_EQ(staff.size(), 2u);
    for (auto* r : staff) ASSERT_TRUE(r->IsActiveAndEnabled());
    std::vector<Room*> rooms = World().FindObjectsOfType<Room>();
    ASSERT_EQ(rooms.size(), 4u);
    const Vector3 playerAt = SceneNow().Find("Player")->transform().position();

    std::map<const Customer*, double> checkedInAt;
    std::set<const Customer*> slept;
    std::map<const Room*, int> mostHolders;
    const double end = Time::time() + PlaySeconds;
    while (Time::time() < end) {
        World().Step(Time::fixedDeltaTime());
        for (auto* room : rooms)
            if (room->RefillTarget())
                for (auto& object : room->refillableObjects) object->OnCompleted();   // the cleaner's work
        std::map<const Room*, int> holders;
        for (auto* guest : World().FindObjectsOfType<Customer>()) {
            if (!guest->usingRoom || guest->Doing() == ActionDoing::GoingHome) continue;
            checkedInAt.try_emplace(guest, Time::time());
            if (guest->animator->CurrentState() == Customer::SleepState) slept.insert(guest);
            ++holders[guest->usingRoom.Get()];
        }
        for (auto& [room, n] : holders) mostHolders[room] = std::max(mostHolders[room], n);
    }

    for (auto* room : rooms) EXPECT_LE(mostHolders[room], 1) << room->Info.id << " was held by two guests at once";
    for (auto& [guest, at] : checkedInAt)
        if (Time::time() - at > ReachBedWithin) {
            EXPECT_TRUE(slept.count(guest)) << "a guest checked in at " << at << " s never reached its bed";
        }
    const auto& visits = guests->Counts();
    std::printf("[ desk     ] %llu arrived, %llu checked in, %llu gone home in %.0f s\n",
                static_cast<unsigned long long>(visits.arrived), static_cast<unsigned long long>(visits.checkedIn),
                static_cast<unsigned long long>(visits.goneHome), PlaySeconds);
    EXPECT_GT(visits.checkedIn, 100u);
    EXPECT_GE(visits.goneHome + 4, visits.checkedIn) << "rooms free up as guests leave";
    uint64_t piles = 0;
    for (auto* r : staff) {
        EXPECT_GT(r->CheckIns(), visits.checkedIn / 3) << "both receptionists work";
        piles += r->sort->cashTotal;
    }
    EXPECT_EQ(desk->CheckIns(), 0u);
    EXPECT_EQ(piles, visits.checkedIn * 10) << "every check-in paid level 1's price onto a receptionist's pile";
    EXPECT_LT(HorizontalDistance(SceneNow().Find("Player")->transform().position(), playerAt), 0.01f) << "without the player";

    // At the end: home, in line on the way to a place of its line, or holding its room.
    for (auto* guest : World().FindObjectsOfType<Customer>()) {
        if (guest->Doing() == ActionDoing::GoingHome) continue;
        if (!guest->usingRoom) {
            bool placed = false;
            for (auto* r : staff) {
                if (!ReceptionLine::Contains(r->waitingCustomers, static_cast<const Customer*>(guest))) continue;
                for (auto& place : r->waitingPoss) placed = placed || HorizontalDistance(place->position(), guest->destination) < 0.01f;
            }
            EXPECT_TRUE(placed) << guest->name() << " stands in no line";
            continue;
        }
        EXPECT_EQ(guest->usingRoom->usedCustomer.Get(), guest) << guest->name() << " walks to a room that is not its own";
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
