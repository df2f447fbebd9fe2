#pragma once
// Headless fixture for the restaurant: the guests' world (map, guest manager, a player carrier)
// with a restaurant north of the bedroom built from the shipped templates: four tables in a row,
// six waiting spots, a vegetable and a meat counter, a recycle bin and two waiters not yet hired.
//
//   z = 13   rest points of the waiters (8 and 10)          meat counter (14, 12), its spot (12.6, 12)
//   z = 10   tables at x = -6, -2, 2, 6 (guests sit south, waiters serve north)
//   z =  8                                                  vegetable counter (14, 8), its spot (12.6, 8)
//   z =  5   waiting spots from x = -10, 1.2 apart           bin at (-12, 0, 12)
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/SceneFile.h"
#include "game/guests/GuestTestWorld.h"
#include "game/staff/Waiter.h"
#include "game/facilities/Recycle.h"
#include "game/supplies/RefillCollector.h"
#include "game/supplies/Refiller.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/ShokuTable.h"

namespace RestaurantTesting {

using namespace Halvane::Brumalo;
using engine::Vector3;

class RestaurantWorld : public GuestTesting::GuestWorld {
protected:
    static constexpr Vector3 VegetableCounter{14, 0, 8}, MeatCounter{14, 0, 12};

    void SetUp() override {
        messes.clear();   // a case run again in a fresh world builds everything anew
        tables.clear();
        waiters.clear();
        GuestWorld::SetUp();
        SaveOwned(ownedAtStart);
        hall = Make("Restaurant");
        auto* row = Make("Tables", hall);
        for (int i = 0; i < 4; ++i) {
            auto* made = engine::SceneFile::InstantiateTemplate("Templates/Table", &row->transform(),
                                                                {-6.0f + 4 * i, 0, 10}, engine::Quaternion::Identity());
            ASSERT_NE(made, nullptr);
            tables.push_back(made->GetComponent<ShokuTable>());
        }
        vegetableSpot = Counter("VegetableCounter", "Templates/Vegetable", VegetableCounter);
        meatSpot = Counter("MeatCounter", "Templates/Meat", MeatCounter);
        center = Point("Center", hall, {0, 0, 8});
        auto* binObject = Make("Bin");
        binObject->transform().SetPosition({-12, 0, 12});
        auto* binVolume = binObject->AddComponent<engine::BoxCollider>();
        binVolume->isTrigger = true;
        binVolume->size = {2, 2, 2};
        bin = binObject->AddComponent<Recycle>();
        bin->refillPos = Point("ThrowPos", binObject, {-11, 0, 12});
        for (int i = 0; i < 2; ++i) waiters.push_back(MakeWaiter(i));

        restaurant = hall->AddComponent<Restaurant>();
        restaurant->Info = {"restaurant", ObjectType::Restaurant, 1, 1};
        for (int i = 0; i < Restaurant::MinWaitingPosAmount; ++i)
            restaurant->waitingPoss.emplace_back(Point("Wait" + std::to_string(i), hall, {-10 + 1.2f * i, 0, 5}));
        restaurant->lookAtTarget = center;
        map->restaurant = restaurant;
        map->servableServices = {Service::Restaurant};
        player = MakePlayer();
        Steps(1);
    }

    // The stand, with an item and its collect spot 1.4 m west of it.
    engine::Transform* Counter(const char* name, const char* itemTemplate, Vector3 at) {
        auto* stand = Make(name, hall);
        stand->transform().SetPosition(at);
        engine::SceneFile::InstantiateTemplate(itemTemplate, &stand->transform(), at + Vector3{0, 1, 0}, engine::Quaternion::Identity());
        return Point("CollectPos", stand, at + Vector3{-1.4f, 0, 0});
    }

    Waiter* MakeWaiter(int i) {
        const Vector3 rest{8.0f + 2 * i, 0, 13};
        auto* made = engine::SceneFile::InstantiateTemplate("Templates/Waiter", &hall->transform(), rest, engine::Quaternion::Identity());
        made->name = "waiter_" + std::to_string(i + 1);
        made->SetActive(false);
        auto* waiter = made->GetComponent<Waiter>();
        waiter->Info = {made->name, ObjectType::Waiter, 0, 1};
        waiter->relaxPos = Point("Rest", hall, rest);
        waiter->lookAtTransform = center;
        waiter->vegetableStores.emplace_back(vegetableSpot);
        waiter->meatStores.emplace_back(meatSpot);
        return waiter;
    }

    // What a hire point does: the waiter is switched on, then the restaurant hires.
    void Hire(Waiter* waiter) {
        waiter->gameObject().SetActive(true);
        restaurant->HireWaiter();
    }

    // A guest sent to eat, as the map sends it.
    Customer* Diner(Vector3 at = {-4, 0, 2}) {
        Customer* guest = Guest(at);
        EXPECT_EQ(map->ArrangeCustomerToService(guest), Service::Restaurant);
        return guest;
    }

    // Carried items handed straight onto a stack, bottom first.
    void Load(RefillCollector* collector, std::vector<RefillObjectType> kinds) {
        for (auto kind : kinds) Carry(collector, kind);
    }

    int TableIndex(const ShokuTable* table) const {
        for (size_t i = 0; i < tables.size(); ++i)
            if (tables[i] == table) return static_cast<int>(i);
        return -1;
    }

    std::vector<Tesk::ObjectData> ownedAtStart{{"area_1", ObjectType::Area, 1, 1}};   // read when the restaurant first runs
    engine::SceneObject* hall = nullptr;
    Restaurant* restaurant = nullptr;
    std::vector<ShokuTable*> tables;
    std::vector<Waiter*> waiters;
    engine::Transform* vegetableSpot = nullptr;
    engine::Transform* meatSpot = nullptr;
    engine::Transform* center = nullptr;
    Recycle* bin = nullptr;
    RefillCollector* player = nullptr;
};

}  // namespace RestaurantTesting
