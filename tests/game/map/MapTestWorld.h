/*
 * Gives map tests a world they can fill piece by piece. SetUp installs the catalogue, binds the
 * saved progress to it and fixes the random seed; after that a test calls MakeArea for the regions
 * it needs and Guest to place customers in their rooms. MakeArea hands back plain pointers to what
 * it built, so that tests can change or inspect a facility directly. The engine's world owns those
 * objects, and a test that restarts the engine has to run SetUp and build its areas again.
 */
#pragma once
// Headless fixture for the map and its areas: in-memory store, a small catalogue in code bound
// to the saved progress, and builders for areas with a bath, a toilet block, rooms and a cleaner.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "game/catalogue/GameData.h"
#include "game/catalogue/CatalogueBuilders.h"
#include "game/guests/Customer.h"
#include "game/guests/CustomerVIP.h"
#include "game/staff/Cleaner.h"
#include "game/map/Area.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/OnsenSlot.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "game/facilities/WC.h"

namespace MapTesting {

using namespace Halvane::Brumalo;

using CatalogueBuilders::FreeObject;

// Regions 1 to 3, each with three bedrooms, a bath, a toilet block and a cleaner.
inline std::unique_ptr<GameData> MapCatalogue() {
    // The ids follow the pattern that MakeArea writes into Info, such as room_2_1 for the first
    // bedroom of region 2, so the two must change together. MakeArea does not consult this list,
    // and a test may build a region 4 that has no entries here.
    auto data = std::make_unique<GameData>();
    for (int r = 1; r <= 3; ++r) {
        auto k = std::to_string(r);
        data->objectsData.push_back(FreeObject("area_" + k, ObjectType::Area, 1));
        for (int i = 1; i <= 3; ++i) data->objectsData.push_back(FreeObject("room_" + k + "_" + std::to_string(i), ObjectType::Room, 3));
        data->objectsData.push_back(FreeObject("onsen_" + k, ObjectType::Onsen, 1));
        data->objectsData.push_back(FreeObject("toilet_" + k, ObjectType::Toilet, 1));
        data->objectsData.push_back(FreeObject("cleaner_" + k, ObjectType::Cleaner, 3));
        data->remainAmountInOnsen.push_back({"onsen_" + k, 6});
        data->remainAmountInToilet.push_back({"toilet_" + k, {3, 3, 3}});
    }
    data->objectsData.push_back(FreeObject("restaurant", ObjectType::Restaurant, 1));
    for (const char* id : {"waiter_1", "waiter_2"}) data->objectsData.push_back(FreeObject(id, ObjectType::Waiter, 1));
    data->objectsData.push_back(FreeObject("storage", ObjectType::Storage, 1));
    return data;
}

class MapWorld : public TestWorld {
protected:
    void SetUp() override {
        // The catalogue goes in before Bind, which ties the progress to it. Tests that call SetUp
        // again after RestartEngine get a new catalogue and the same random sequence from its
        // start.
        GameData::SetInstance(MapCatalogue());
        Tesk::UserDataProgress::Bind();
        engine::Random::SetSeed(7);
    }

    // Saves an inventory owning exactly `owned`.
    static void SaveOwned(std::vector<Tesk::ObjectData> owned) {
        Tesk::Inventory inventory;
        inventory.unlocked = std::move(owned);
        inventory.Save();
    }

    engine::Transform* Point(const std::string& name, engine::SceneObject* parent, engine::Vector3 at) {
        auto* o = Make(name, parent);
        // Sets the position after the parent is given, through SetPosition and not
        // SetLocalPosition, so `at` is meant in world space.
        o->transform().SetPosition(at);
        return &o->transform();
    }

    // Non-owning pointers into one area, valid as long as the engine's objects are. Rooms are in
    // the order of their numbers, from index 0.
    struct AreaParts {
        Area* area;
        Onsen* onsen;
        WC* wc;
        Cleaner* cleaner;
        std::vector<Room*> rooms;
    };

    // An area at x = 10·region: bath with 3 waiting places and 2 bathing places, toilet block
    // with 3 waiting places, `roomCount` bedrooms, a cleaner, all switched on.
    AreaParts MakeArea(uint32_t region, std::vector<uint32_t> neighbours, int roomCount = 1) {
        auto k = std::to_string(region);
        // Keeps the regions' points apart, so a guest's destination identifies both region and
        // place. For region 2, x is 20: the bath's waiting places are at z 1, 2 and 3, the toilet
        // block's at z -1, -2 and -3.
        float x = 10.0f * region;
        auto* root = Make("Area" + k);
        AreaParts parts{};
        parts.area = root->AddComponent<Area>();
        parts.area->region = region;
        parts.area->nearestToFurthestRegion = std::move(neighbours);
        parts.area->Info = {"area_" + k, ObjectType::Area, 1, 1};

        auto* bath = Make("Onsen", root);
        parts.onsen = bath->AddComponent<Onsen>();
        parts.onsen->Info = {"onsen_" + k, ObjectType::Onsen, 1, 1};
        parts.onsen->center = engine::Ref<engine::Transform>(Point("Center", bath, {x, 0, 5}));
        parts.onsen->changeClothesPos = engine::Ref<engine::Transform>(Point("Change", bath, {x, 0, 6}));
        for (int i = 0; i < 3; ++i)
            parts.onsen->waitingForSlotPoss.emplace_back(Point("Wait" + std::to_string(i), bath, {x, 0, 1.0f + i}));
        for (int i = 0; i < 2; ++i)
            parts.onsen->onsenSlots.emplace_back(Make("Slot" + std::to_string(i), bath)->AddComponent<OnsenSlot>());

        auto* block = Make("WC", root);
        parts.wc = block->AddComponent<WC>();
        parts.wc->Info = {"toilet_" + k, ObjectType::Toilet, 1, 1};
        parts.wc->center = engine::Ref<engine::Transform>(Point("Center", block, {x, 0, -5}));
        for (int i = 0; i < 3; ++i)
            parts.wc->waitingForToiletPoss.emplace_back(Point("Wait" + std::to_string(i), block, {x, 0, -1.0f - i}));

        parts.cleaner = Make("Cleaner", root)->AddComponent<Cleaner>();
        parts.cleaner->Info = {"cleaner_" + k, ObjectType::Cleaner, 0, 1};
        parts.area->onsen = engine::Ref<Onsen>(parts.onsen);
        parts.area->wc = engine::Ref<WC>(parts.wc);
        parts.area->cleaner = engine::Ref<Cleaner>(parts.cleaner);
        for (int i = 1; i <= roomCount; ++i) {
            auto* room = Make("Room" + std::to_string(i), root)->AddComponent<Room>();
            room->Info = {"room_" + k + "_" + std::to_string(i), ObjectType::Room, 1, 1};
            // Room and area refer to each other, which gives a path from a guest through usingRoom
            // to its own area and that area's neighbours.
            room->area = engine::Ref<Area>(parts.area);
            parts.rooms.push_back(room);
            parts.area->rooms.emplace_back(room);
        }
        return parts;
    }

    // A guest staying in `room`.
    template <class T = Customer>
    T* Guest(Room* room, const std::string& name = "Guest") {
        auto* guest = Make(name)->AddComponent<T>();
        // Sets the guest's side of the stay and leaves the room untouched, so many guests can
        // share one room, as those that fill a line do.
        guest->usingRoom = engine::Ref<Room>(room);
        return guest;
    }
};

}  // namespace MapTesting
