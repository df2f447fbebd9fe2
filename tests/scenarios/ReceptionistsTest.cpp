// The shipped inn with both receptionists and region 1's cleaner hired in an earlier session:
// for ten minutes of play the desk deals its rooms and the cleaner cleans them without the
// player. No room is ever held by two guests, every guest given a room reaches its bed, every
// room that turns dirty is clean again within DirtyBound, the cleaner never rests while a room of
// its area is dirty, and at the end every guest is home or on its way to a live target: a place
// in its line or the room it holds.
#include <map>
#include <set>

#include "InnScenario.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerVIP.h"
#include "game/guests/CustomerManager.h"
#include "game/staff/Cleaner.h"
#include "game/staff/Receptionist.h"
#include "game/facilities/Reception.h"
#include "game/facilities/ReceptionLine.h"
#include "game/facilities/Room.h"
#include "game/cash/SortMoneyInContainer.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float PlaySeconds = 600;
constexpr float ReachBedWithin = 30;   // seconds from check-in
// The cleaner cleans one room at a time: a room that turns dirty waits at most for the three
// others of the area before it and then for itself, each 3 objects × 4 s at level 1 plus about
// 7 s of walking: 4 × 19 s = 76 s.
constexpr float DirtyBound = 90;

class Receptionists : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        StartInn({{"room_1_2", ObjectType::Room, 1, 1}, {"room_1_3", ObjectType::Room, 1, 1}, {"room_1_4", ObjectType::Room, 1, 1},
                  {"receptionist_1", ObjectType::Receptionist, 1, 1}, {"receptionist_2", ObjectType::Receptionist, 1, 1},
                  {"cleaner_1", ObjectType::Cleaner, 1, 1}});
    }
};

TEST_F(Receptionists, DealAndTheCleanerCleansWithoutThePlayerForTenMinutesAndNoGuestIsLeftWithARoomItNeverReaches) {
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
    auto* cleaner = SceneNow().Find("Areas/area_1/cleaner_1")->GetComponent<Cleaner>();
    ASSERT_TRUE(cleaner && cleaner->IsActiveAndEnabled());
    ASSERT_EQ(cleaner->Info.lv, 1u);

    std::map<const Customer*, double> checkedInAt;
    std::set<const Customer*> slept;
    std::map<const Room*, int> mostHolders;
    std::map<const Room*, double> dirtySince;
    double longestDirty = 0, dirtyTotal = 0;
    int cleaned = 0, idleFrames = 0;
    const double end = Time::time() + PlaySeconds;
    while (Time::time() < end) {
        World().Step(Time::fixedDeltaTime());
        bool anyDirty = false;
        for (auto* room : rooms) {
            const bool dirty = room->RefillTarget() != nullptr;
            anyDirty = anyDirty || dirty;
            auto since = dirtySince.find(room);
            if (dirty && since == dirtySince.end()) dirtySince.emplace(room, Time::time());
            if (!dirty && since != dirtySince.end()) {
                const double took = Time::time() - since->second;
                longestDirty = std::max(longestDirty, took);
                dirtyTotal += took;
                ++cleaned;
                dirtySince.erase(since);
            }
        }
        if (anyDirty && !cleaner->mission && cleaner->missions.empty()) ++idleFrames;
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
    for (auto& [room, since] : dirtySince) longestDirty = std::max(longestDirty, Time::time() - since);
    std::printf("[ cleaner  ] %d rooms cleaned, dirty for %.1f s on average and %.1f s at most\n", cleaned,
                cleaned ? dirtyTotal / cleaned : 0.0, longestDirty);
    EXPECT_LE(longestDirty, DirtyBound);
    EXPECT_EQ(idleFrames, 0) << "frames the cleaner rested while a room was dirty";
    const auto& visits = guests->Counts();
    std::printf("[ desk     ] %llu arrived, %llu checked in, %llu gone home in %.0f s\n",
                static_cast<unsigned long long>(visits.arrived), static_cast<unsigned long long>(visits.checkedIn),
                static_cast<unsigned long long>(visits.goneHome), PlaySeconds);
    EXPECT_GE(cleaned + 4, static_cast<int>(visits.checkedIn)) << "every room a guest left was cleaned";
    EXPECT_GT(visits.checkedIn, 30u) << "the cleaner frees about a room every 20 s";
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
        if (dynamic_cast<CustomerVIP*>(guest)) continue;   // no line's guest: it waits to be called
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
