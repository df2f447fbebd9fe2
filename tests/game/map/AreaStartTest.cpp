// Start of the inn from a saved inventory, built from a scene document so the authored fields
// bind; and the area upgrades (room, bath, cleaner) with the events they send and hear.
#include "engine/NavigationSystem.h"
#include "engine/Shape.h"
#include <nlohmann/json.hpp>

#include "game/map/MapTestWorld.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "game/EventDefine.h"
#include "game/progression/BoosterCtrl.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/facilities/Reception.h"
#include "game/supplies/RefillByAmount.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"

namespace MapTesting {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the rooms named by CanUseEvent in arrival order. The tests add it after Build, so
// announcements made while the inn starts are not in the list.
struct RoomsReady : engine::Component {
    std::vector<engine::Ref<Room>> ready;
    void OnCreate() override { Tesk::EventDispatcherExtension::AddListener(this, &RoomsReady::OnReady); }
    void OnReady(const EventDefine::CanUseEvent& e) { ready.push_back(e.room); }
};

// Level 0 is how the nodes here start: not owned. A restore or a purchase has to raise it, so a
// level of 1 or more in a test cannot come from the scene document.
Json Info(const std::string& id, ObjectType type, uint32_t lv = 0) {
    return {{"id", id}, {"type", static_cast<int>(type)}, {"lv", lv}, {"visualChosen", 1}};
}

// Region k: three rooms, bath, toilet block, cleaner, a hidden wall and an upgrade orderer; all off.
Json AreaNode(int k, std::vector<uint32_t> neighbours, int waitingPlaces) {
    // The region number goes into both the node paths and the saved ids, and the two must stay in
    // step: k = 1, i = 2 gives node "Area1/Room2" with id "room_1_2", the id SaveTwoAreas writes.
    auto s = std::to_string(k);
    auto name = "Area" + s;
    Json rooms = Json::array(), children = Json::array(), roomRefs = Json::array();
    for (int i = 1; i <= 3; ++i) {
        auto room = "Room" + std::to_string(i);
        children.push_back({{"name", room}, {"active", false},
                            {"components", {{{"type", "Room"}, {"Info", Info("room_" + s + "_" + std::to_string(i), ObjectType::Room)},
                                             {"area", name}}}}});
        // References are written as paths from the scene root, so a child needs its area's name in
        // front: "Area1/Room2", not "Room2".
        roomRefs.push_back(name + "/" + room);
    }
    // The bath's stack of 6 towels and the block's three toilets with holders of 3 units start full.
    children.push_back({{"name", "Onsen"}, {"active", false},
                        {"components", {{{"type", "Onsen"}, {"Info", Info("onsen_" + s, ObjectType::Onsen)}}}},
                        {"children", {{{"name", "Towels"},
                                       {"components", {{{"type", "RefillByAmount"}, {"refillType", 1}, {"needAmount", 6},
                                                        {"remainAmount", 6}, {"refillContinuous", true}}}}}}}});
    Json toilets = Json::array();
    for (int i = 0; i < 3; ++i)
        toilets.push_back({{"name", "Toilet" + std::to_string(i)}, {"components", {{{"type", "Toilet"}}}},
                           {"children", {{{"name", "Holder"},
                                          {"components", {{{"type", "RefillByAmount"}, {"refillType", 6}, {"fillAmountPerObject", 3},
                                                           {"needAmount", 1}, {"remainAmount", 3}}}}}}}});
    // The saved id of the whole block starts with "toilet_" although its node is called "WC". The
    // single toilets inside carry no id; their amounts are saved together under the block's id.
    children.push_back({{"name", "WC"}, {"active", false},
                        {"components", {{{"type", "WC"}, {"Info", Info("toilet_" + s, ObjectType::Toilet)}}}},
                        {"children", toilets}});
    children.push_back({{"name", "Cleaner"}, {"active", false},
                        {"components", {{{"type", "Cleaner"}, {"Info", Info("cleaner_" + s, ObjectType::Cleaner)}}}}});
    // Has no "active" entry, unlike its siblings, so its own flag starts on and a test can see
    // whether opening the area took it down.
    children.push_back({{"name", "Wall"}});
    children.push_back({{"name", "Upgrades"}, {"active", false}, {"components", {{{"type", "UpgradeCtrl"}}}}});
    return {{"name", name}, {"active", false},
            {"components", {{{"type", "Area"}, {"rooms", roomRefs}, {"onsen", name + "/Onsen"}, {"wc", name + "/WC"},
                             {"cleaner", name + "/Cleaner"}, {"upgradeCtrl", name + "/Upgrades"}, {"region", k},
                             {"nearestToFurthestRegion", neighbours}, {"Info", Info("area_" + s, ObjectType::Area)},
                             {"hideWalls", {name + "/Wall"}}, {"restaurantWaitingPosAmount", waitingPlaces}}}},
            {"children", children}};
}

// The inn: map, three areas (capacities 8, 10, 12), restaurant, storage, reception and orderers.
Json Inn(bool areaFirst = false) {
    Json map = {{"name", "Map"},
                {"components", {{{"type", "MapCtrl"}, {"areas", {"Area1", "Area2", "Area3"}}, {"restaurant", "Restaurant"},
                                 {"storage", "Storage"}, {"reception", "Reception"}, {"upgradeCtrl", "UpgradeCtrl"},
                                 {"boosterCtrl", "BoosterCtrl"}}}}};
    // The order of this array is what areaFirst changes: the map goes either before the three
    // areas or after them. With areaFirst, index 0 is Area1, which the test that switches it on by
    // index relies on.
    Json objects = Json::array();
    if (!areaFirst) objects.push_back(map);
    objects.push_back(AreaNode(1, {2, 3}, 8));
    objects.push_back(AreaNode(2, {1, 3}, 10));
    objects.push_back(AreaNode(3, {2, 1}, 12));
    if (areaFirst) objects.push_back(map);
    objects.push_back({{"name", "Restaurant"}, {"active", false},
                       {"components", {{{"type", "Restaurant"}, {"Info", Info("restaurant", ObjectType::Restaurant)}}}}});
    objects.push_back({{"name", "Storage"}, {"active", false},
                       {"components", {{{"type", "Storage"}, {"Info", Info("storage", ObjectType::Storage)}}}}});
    // The node name doubles as the component type, so a name added here must also be a component's
    // type name.
    for (const char* n : {"Reception", "UpgradeCtrl", "BoosterCtrl"})
        objects.push_back({{"name", n}, {"active", false}, {"components", {{{"type", n}}}}});
    return {{"name", "Inn"}, {"objects", objects}};
}

// Tests save an inventory first and then call Build, because the start reads what was saved. Paths
// given to the helpers begin at the scene root.
class AreaStart : public MapWorld {
protected:
    // Areas 1 and 2 owned with rooms, bath and toilets; the restaurant owned; an unknown id.
    void SaveTwoAreas(bool withRestaurant) {
        // Each entry is id, type, level, look: room_1_1 is at level 2 with look 3. Left out on
        // purpose for the tests are room_1_3, onsen_2 and cleaner_2, which must stay off, while
        // room_9_9 matches no node and must not disturb the start.
        Tesk::Inventory inventory;
        inventory.unlocked = {{"area_1", ObjectType::Area, 1, 1},     {"room_1_1", ObjectType::Room, 2, 3},
                              {"room_1_2", ObjectType::Room, 1, 1},   {"onsen_1", ObjectType::Onsen, 1, 1},
                              {"toilet_1", ObjectType::Toilet, 1, 1}, {"cleaner_1", ObjectType::Cleaner, 3, 2},
                              {"area_2", ObjectType::Area, 1, 1},     {"room_2_1", ObjectType::Room, 3, 2},
                              {"toilet_2", ObjectType::Toilet, 1, 1}, {"room_9_9", ObjectType::Room, 1, 1}};
        if (withRestaurant) inventory.unlocked.push_back({"restaurant", ObjectType::Restaurant, 1, 1});
        // The amounts differ from the full ones in the scene document (6 towels, 3 units per
        // holder), so a restore that did nothing would show. The 0 also checks that an empty
        // holder is not taken for one with nothing saved. toilet_2 has no entry here.
        inventory.remainAmountInOnsen = {{"onsen_1", 4}};
        inventory.remainAmountInToilet = {{"toilet_1", {2, 1, 0}}};
        inventory.Save();
    }
    // The frame after building lets the components start; before it the saved state cannot be
    // expected on the objects.
    void Build(const Json& doc) {
        engine::SceneFile::Build(SceneNow(), doc, "Inn.json");
        Frames(1);
    }
    // Gives null for a path that finds nothing, and the callers use the result unchecked, so a
    // mistyped path crashes the test instead of failing it. Switched-off objects are found too,
    // such as Area3.
    template <class T> T* At(const std::string& path) {
        auto* o = SceneNow().Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Takes the parents into account: anything below a switched-off area reads as off, whatever
    // its own flag says.
    bool On(const std::string& path) { return SceneNow().Find(path)->activeInHierarchy(); }
    int32_t Towels(const std::string& onsen) { return At<Onsen>(onsen)->tool->RemainAmount(); }
    std::array<int32_t, 3> Paper(const std::string& wc) {
        // -1 marks a holder the block does not have, since 0 is a real amount. A block with two
        // holders would read {2, 1, -1} and fail the comparison.
        std::array<int32_t, 3> amounts{-1, -1, -1};
        auto& holders = At<WC>(wc)->toiletSlots;
        for (size_t i = 0; i < holders.size() && i < 3; ++i) amounts[i] = holders[i]->RemainAmount();
        return amounts;
    }
    // Copies the area's own list in its order, so comparisons with it check the order as well as
    // the rooms.
    std::vector<Room*> RoomsOf(const std::string& area) {
        std::vector<Room*> found;
        for (auto& r : At<Area>(area)->rooms) found.push_back(r.Get());
        return found;
    }
};

TEST_F(AreaStart, RestoresTwoOwnedAreasFromTheSavedInventory) {
    SaveTwoAreas(true);
    Build(Inn());

    EXPECT_TRUE(On("Area1"));
    EXPECT_TRUE(On("Area2"));
    EXPECT_FALSE(On("Area3"));
    EXPECT_EQ(At<Area>("Area1")->Info.lv, 1u);
    EXPECT_TRUE(GameData::Instance()->GetObject("area_2", 1)->unlocked);

    // Rooms with their levels and looks; only switched-on rooms stay listed.
    EXPECT_EQ(RoomsOf("Area1"), (std::vector<Room*>{At<Room>("Area1/Room1"), At<Room>("Area1/Room2")}));
    EXPECT_EQ(RoomsOf("Area2"), (std::vector<Room*>{At<Room>("Area2/Room1")}));
    struct Look { const char* path; uint32_t lv, look; } looks[] = {
        {"Area1/Room1", 2, 3}, {"Area1/Room2", 1, 1}, {"Area2/Room1", 3, 2}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.path);
        EXPECT_EQ(At<Room>(l.path)->Info.lv, l.lv);
        EXPECT_EQ(At<Room>(l.path)->Info.visualChosen, l.look);
    }
    EXPECT_FALSE(On("Area1/Room3"));
    // The catalogue is looked up by id and level, so the entry asked for is level 2, the one the
    // save holds.
    EXPECT_TRUE(GameData::Instance()->GetObject("room_1_1", 2)->unlocked);

    // Bath and toilets with their saved supplies; a block with nothing saved keeps the catalogue's.
    EXPECT_TRUE(On("Area1/Onsen"));
    EXPECT_FALSE(On("Area2/Onsen"));
    EXPECT_EQ(Towels("Area1/Onsen"), 4);
    EXPECT_EQ(Paper("Area1/WC"), (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(Paper("Area2/WC"), (std::array<int32_t, 3>{3, 3, 3}));

    auto* cleaner = At<Cleaner>("Area1/Cleaner");
    EXPECT_TRUE(On("Area1/Cleaner"));
    EXPECT_EQ(cleaner->Info.lv, 3u);
    EXPECT_EQ(cleaner->Info.visualChosen, 2u);
    EXPECT_FALSE(On("Area2/Cleaner"));

    EXPECT_FALSE(On("Area1/Wall"));
    EXPECT_FALSE(On("Area2/Wall"));
    // Asks for the wall's own flag, because Area3 is off and On() would give false even with the
    // wall untouched.
    EXPECT_TRUE(SceneNow().Find("Area3/Wall")->activeSelf());
    EXPECT_TRUE(On("Area1/Upgrades"));
    // Of these five, just the restaurant is in the saved inventory; the others must come on with
    // the map's start alone.
    for (const char* part : {"Reception", "UpgradeCtrl", "BoosterCtrl", "Restaurant", "Storage"}) EXPECT_TRUE(On(part)) << part;

    auto* map = At<MapCtrl>("Map");
    // Both areas own a toilet block, yet the service is listed once. The comparison also fixes the
    // order.
    EXPECT_EQ(map->servableServices, (std::vector<Service>{Service::Restaurant, Service::Onsen, Service::Toilet}));
    EXPECT_EQ(At<Restaurant>("Restaurant")->WaitingPosAmount(), 10);   // largest of areas 1 and 2
}

TEST_F(AreaStart, RestoresTheSameWhenAnAreaRunsBeforeTheMap) {
    SaveTwoAreas(false);
    // The area now starts before the map has run, with full authored supplies. The saved 4 towels
    // and {2, 1, 0} must still win in the end.
    auto doc = Inn(true);
    doc["objects"][0]["active"] = true;   // area 1, listed first and already on
    Build(doc);

    EXPECT_EQ(Paper("Area1/WC"), (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(Towels("Area1/Onsen"), 4);
    EXPECT_EQ(At<MapCtrl>("Map")->servableServices, (std::vector<Service>{Service::Onsen, Service::Toilet}));
    EXPECT_FALSE(On("Restaurant"));
}

TEST_F(AreaStart, PlayMakesEveryOwnedRoomRecheckItself) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* ready = Make("ready")->AddComponent<RoomsReady>();
    At<Room>("Area1/Room2")->SetUsing(true);   // a room taken is not offered
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    // Read straight after the dispatch, without a frame between, so the rooms must answer within
    // the call. Three known rooms are owned; with Area1/Room2 taken, two remain, area 1's first.
    std::vector<Room*> offered;
    for (auto& room : ready->ready) offered.push_back(room.Get());
    EXPECT_EQ(offered, (std::vector<Room*>{At<Room>("Area1/Room1"), At<Room>("Area2/Room1")}));
}

TEST_F(AreaStart, DirtyRoomsGoToTheCleanerOfTheirOwnArea) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* room = At<Room>("Area2/Room1");
    // Sends the same room twice to show that the cleaner lists it once. Area 2's cleaner is not
    // hired and its object is off, but its list must take the room all the same.
    for (int i = 0; i < 2; ++i)
        Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::NeedCleanEvent{engine::Ref<Room>(room), "area_2"});

    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(At<Cleaner>("Area2/Cleaner")->missions.size(), 1u);
    EXPECT_EQ(At<Cleaner>("Area2/Cleaner")->missions[0].Get(), room);
    EXPECT_TRUE(At<Cleaner>("Area1/Cleaner")->missions.empty());
}

TEST_F(AreaStart, BuyingARoomSwitchesItOnSavesItAndAnnouncesIt) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* ready = Make("ready")->AddComponent<RoomsReady>();
    auto* area = At<Area>("Area1");
    auto* room = At<Room>("Area1/Room3");

    area->ExpandRoom(room);

    EXPECT_TRUE(On("Area1/Room3"));
    // The start left two rooms in the list, having dropped the unowned third; buying must put it
    // back, not merely switch it on.
    EXPECT_EQ(area->rooms.size(), 3u);
    EXPECT_EQ(room->Info.lv, 1u);
    ASSERT_EQ(ready->ready.size(), 1u);
    EXPECT_EQ(ready->ready[0].Get(), room);
    auto owned = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const auto& o) { return o.id == "room_1_3" && o.lv == 1; }));
}

TEST_F(AreaStart, HiringTheCleanerGivesItEveryRoomOnce) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* area = At<Area>("Area2");
    // Brings area 2 from one owned room to two, so listing them again on the second hire would
    // show as 4 missions instead of 2.
    area->ExpandRoom(At<Room>("Area2/Room2"));

    area->HireCleaner();
    area->HireCleaner();   // a second hire levels up but lists no room twice

    auto* cleaner = At<Cleaner>("Area2/Cleaner");
    EXPECT_TRUE(On("Area2/Cleaner"));
    EXPECT_EQ(cleaner->missions.size(), 2u);
    EXPECT_EQ(cleaner->Info.lv, 2u);
}

TEST_F(AreaStart, BuyingTheBathMakesItServableWithAnEmptyTowelStack) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* map = At<MapCtrl>("Map");
    // Area 1's bath has already put Onsen in this list at the start. Emptying it shows that the
    // purchase itself adds the service.
    map->servableServices.clear();

    At<Area>("Area2")->ExpandOnsen();

    EXPECT_TRUE(On("Area2/Onsen"));
    // The stack is authored with 6 towels, so 0 shows that buying empties it, whereas a restored
    // bath takes its saved amount.
    EXPECT_EQ(Towels("Area2/Onsen"), 0);
    EXPECT_EQ(map->servableServices, (std::vector<Service>{Service::Onsen}));
    auto owned = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const auto& o) { return o.id == "onsen_2"; }));
}

TEST_F(AreaStart, OpeningAnAreaRaisesTheRestaurantsWaitingArea) {
    SaveTwoAreas(false);
    Build(Inn());
    auto* map = At<MapCtrl>("Map");
    auto* area3 = At<Area>("Area3");

    // The object is switched on before ExpandArea is called, and the frame after it lets the area
    // start before the checks.
    SceneNow().Find("Area3")->SetActive(true);
    map->ExpandArea(area3);
    Frames(1);

    EXPECT_EQ(area3->Info.lv, 1u);
    // Rises from 10 to area 3's 12, the largest of the three. The restaurant is not owned in this
    // save, but its capacity follows anyway.
    EXPECT_EQ(At<Restaurant>("Restaurant")->WaitingPosAmount(), 12);
    EXPECT_TRUE(area3->rooms.empty());   // a new area owns no rooms yet
}

TEST_F(AreaStart, OpeningAnAreaDuringPlayRebuildsTheNavigationMeshThroughItsDoor) {
    // A floor cut in two by the area's barrier; the area is not owned yet.
    auto* floor = Make("Floor");
    auto* ground = floor->AddComponent<engine::Shape>();
    ground->size = {20, 0.1f, 20};
    ground->walkable = true;
    auto* barrier = Make("Barrier");
    barrier->transform().SetLocalPosition({0, 1, 0});
    auto* wall = barrier->AddComponent<engine::Shape>();
    // As wide as the floor (20), so there is no way round its ends: a path from z = -5 to z = 5
    // has to cross it at z = 0.
    wall->size = {20, 2, 0.4f};
    wall->obstacle = true;
    auto* areaObject = Make("Area4");
    // Switched off before the component is added, so the area's first run waits until its region,
    // Info and walls are filled in.
    areaObject->SetActive(false);
    auto* area = areaObject->AddComponent<Area>();
    area->region = 4;
    area->Info = {"area_4", ObjectType::Area, 0, 1};
    area->hideWalls = {engine::Ref<engine::SceneObject>(barrier)};

    auto& navigation = engine::NavigationSystem::Instance();
    engine::NavPath path;
    navigation.Mesh().FindPath({0, 0, -5}, {0, 0, 5}, path);
    // A partial path is one that stops short of its goal, which proves the barrier blocks the way
    // before the area opens.
    EXPECT_TRUE(path.partial);
    auto before = navigation.MeshVersion();

    areaObject->SetActive(true);  // bought: its first run takes the barrier down
    Frames(1);
    EXPECT_FALSE(barrier->activeSelf());
    // The version must grow as well as the path become whole: it shows that the mesh was rebuilt
    // during play.
    EXPECT_GT(navigation.MeshVersion(), before);
    navigation.Mesh().FindPath({0, 0, -5}, {0, 0, 5}, path);
    EXPECT_FALSE(path.partial);
}

}  // namespace
}  // namespace MapTesting
