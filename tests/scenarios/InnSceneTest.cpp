// The shipped inn scene against the content brief and the catalogue: it loads cleanly, every
// buyable object of the catalogue stands in it under its id and in its area, rooms and toilet
// blocks are entered the way the player controller looks them up, and the navigation mesh built
// from it has real corridors: guests walk from home to the desk and on to every bedroom, locked
// areas stay sealed until their walls open, every place an agent is sent to is on the mesh, and
// every cash pile, supply point and stand stands where it serves, within reach of a walking player.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/UserDataProgress.h"
#include "engine/BoxCollider.h"
#include "engine/Body.h"
#include "engine/CameraRig.h"
#include "engine/CapsuleCollider.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"
#include "game/catalogue/GameData.h"
#include "game/progression/ExpandArea.h"
#include "game/progression/ExpandRoom.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeCtrl.h"
#include "game/progression/UpgradeRoom.h"
#include "game/progression/UpgradeStaff.h"
#include "game/staff/Loader.h"
#include "game/map/Area.h"
#include "game/facilities/Onsen.h"
#include "game/facilities/Restaurant.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "game/player/Arrow.h"
#include "game/cash/MoneyCollector.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillByDuration.h"
#include "game/supplies/RefillCollectable.h"
#include "game/supplies/Refiller.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "game/player/Upgrader.h"

using namespace engine;
using namespace Halvane::Brumalo;
using Json = nlohmann::ordered_json;

namespace {

// Both users of this limit compare horizontally and strictly: Walks for the end of a path, and the
// agent-place test for the gap between a place and the mesh. Differences in height are not covered
// by it.
constexpr float Reached = 0.05f;   // a path counts as arriving when it ends this close to its target

// The size check has to come first, because the sizes are unsigned and the subtraction would wrap
// for a text shorter than the ending. With "HomePos" and "Pos" the comparison starts at index 4
// and covers three characters.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The region number of a catalogue id: "area_3", "onsen_3", "toilet_3", "cleaner_3", "room_3_2".
int RegionOf(const std::string& id) {
    // The prefix must stand at the very start of the id. std::stoi then stops at the first
    // character that is not a digit, so "room_3_2" leaves "3_2" and gives 3.
    for (const char* prefix : {"area_", "room_", "onsen_", "toilet_", "cleaner_"}) {
        std::string p = prefix;
        if (id.rfind(p, 0) == 0) return std::stoi(id.substr(p.size()));
    }
    // Zero stands for "belongs to no region"; the area test skips such ids, and a stray object
    // among the areas shows up as a 0 in its list.
    return 0;
}

// The sum starts at the second corner, so an empty path or one with a single corner has length 0.
// The distances are three-dimensional, unlike the arrival check in Walks.
float Length(const NavPath& path) {
    float total = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return total;
}

// A capsule whose two ends coincide is a ball, here of 1 cm radius. The point is therefore tested
// as a tiny volume, and one lying just outside the surface can still count as inside.
bool Inside(const Collider& volume, Vector3 point) {
    return Intersect(volume.WorldVolume(), Volume::Capsule(point, point, 0.01f)).hit;
}

// SetUp reads the files but builds nothing, so a test decides what goes into the scene. The
// helpers depend on an order: Build first, then OpenInn to choose which walls stand, then
// BuildMesh, and after that the path queries. Switching walls later does not change a mesh already
// built, so BuildMesh has to be called again.
class InnScene : public TestWorld {
protected:
    // Kept as parsed JSON so that a test can copy it and damage the copy before building; Build
    // reads it unchanged.
    Json doc;
    std::string file;
    Json catalogue;
    // Belongs to the fixture and is filled by BuildMesh. Walks and ReachedFromTheDesk query this
    // mesh, so they mean nothing before that call.
    NavMesh mesh;

    void SetUp() override {
        // The map reads the saved progress as soon as it is built.
        Tesk::UserDataProgress::Bind();
        file = SceneFile::ScenePath("Inn").string();
        doc = Resources::ReadJsonFile(SceneFile::ScenePath("Inn"));
        auto loaded = Resources::LoadJson("GameData/GameData");
        ASSERT_TRUE(loaded.has_value());
        catalogue = *loaded;
    }

    void Build() { SceneFile::Build(SceneNow(), doc, file); }

    // Keeps the order of the catalogue's array, and IdsOfType keeps it too. The restaurant test
    // relies on this when it takes differences between successive areas. A missing "id" or "type"
    // throws instead of being skipped.
    std::vector<std::pair<std::string, std::string>> CatalogueObjects() const {   // (id, type)
        std::vector<std::pair<std::string, std::string>> found;
        for (auto& o : catalogue.at("objectsData")) found.emplace_back(o.at("id"), o.at("type"));
        return found;
    }
    std::vector<std::string> IdsOfType(const std::string& type) const {
        std::vector<std::string> ids;
        for (auto& [id, t] : CatalogueObjects())
            if (t == type) ids.push_back(id);
        return ids;
    }

    // Visits the parent before its children and does not look at whether an object is switched on,
    // so objects still waiting to be bought are found as well.
    static void Walk(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
        visit(o);
        for (int i = 0; i < o.transform().childCount(); ++i) Walk(o.transform().GetChild(i)->gameObject(), visit);
    }
    // The pointers are gathered before the caller does anything with them, which lets OpenInn
    // switch objects on and off without disturbing the walk. They stay owned by the scene.
    std::vector<SceneObject*> All() {
        std::vector<SceneObject*> all;
        for (auto& root : SceneNow().Roots()) Walk(*root, [&](SceneObject& o) { all.push_back(&o); });
        return all;
    }
    std::vector<SceneObject*> Named(const std::string& name) {
        std::vector<SceneObject*> found;
        for (auto* o : All())
            if (o->name == name) found.push_back(o);
        return found;
    }
    // A wrong count is recorded as a failure but does not stop the test. With several matches the
    // first is returned, with none null, so callers have to check the result before using it.
    SceneObject* One(const std::string& name) {
        auto found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found.front();
    }
    // Climbs from the object to its root and puts each parent's name in front, giving for example
    // "Areas/area_1/room_1_1". Tests use it in messages and as a lookup path for the tables.
    static std::string PathOf(const SceneObject& o) {
        std::string path = o.name;
        for (Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
        return path;
    }

    // Everything switched on, as in an inn where every point has been paid; the walls that open
    // with an area, a room or a facility (groups named "HideWalls") come down except those for
    // which `keep` answers true.
    void OpenInn(const std::function<bool(SceneObject&)>& keep = nullptr) {
        // Walls are set on both branches of `keep`, so a second call with another rule raises or
        // lowers them afresh, whatever state the previous call left. Without `keep` every
        // "HideWalls" group is switched off. Other objects are only ever switched on.
        for (auto* o : All()) {
            if (o->name == "HideWalls") o->SetActive(keep && keep(*o));
            else if (!o->activeSelf()) o->SetActive(true);
        }
    }
    // Tells an area's barrier from the walls of a room or facility by its parent, whose name must
    // begin with "Region". The number follows those six characters: under "Region3" the walls stay
    // while two areas are opened (3 > 2) and go once three are. Walls under any other parent
    // answer false and come down.
    bool AreaBarrierOfRegionAbove(SceneObject& hideWalls, int opened) {
        auto* region = hideWalls.transform().parent();
        if (!region || region->gameObject().name.rfind("Region", 0) != 0) return false;
        return std::stoi(region->gameObject().name.substr(6)) > opened;
    }

    // The mesh reflects what is switched on at this moment, so call it after OpenInn. The log
    // check also catches errors logged earlier in the test, such as while the scene was built.
    void BuildMesh() {
        ASSERT_TRUE(mesh.Build(SceneNow()));
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
    // The path from `from` to `to`, and whether it arrives.
    bool Walks(Vector3 from, Vector3 to, NavPath& path) {
        // The empty check must precede the use of the last corner. A partial path, which stops
        // where the way is blocked, does not count as arriving. `path` keeps the result
        // afterwards, so a caller can measure it with Length.
        if (!mesh.FindPath(from, to, path) || path.corners.empty()) return false;
        return !path.partial && HorizontalDistance(path.corners.back(), to) < Reached;
    }
    // A missing object records a failure and yields the origin, so the test goes on and its later
    // path checks run from that point.
    Vector3 At(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position() : Vector3{};
    }
    std::vector<std::string> RoomIds() const { return IdsOfType("Room"); }

    // Whether the player, walking from the desk, can stand somewhere its body overlaps `volume`:
    // the mesh point nearest the volume's foot is reached by a whole path and the character's
    // capsule standing there touches the volume.
    bool ReachedFromTheDesk(const Collider& volume, std::string& where) {
        // Drops the volume's centre to height 0 before the mesh is asked for its nearest point: a
        // centre at (3, 1, -4) becomes (3, 0, -4). Without this the height of the volume would
        // count in the search for the nearest place to stand.
        const Vector3 foot = Vector3::Scale(volume.WorldVolume().center, {1, 0, 1});
        Vector3 stand;
        NavPath path;
        if (!mesh.ClosestPoint(foot, stand)) return false;
        where = "(" + std::to_string(stand.x) + ", " + std::to_string(stand.z) + ")";
        // `where` is already filled at this point, so a failure message can name the spot even
        // when no whole path leads there. It stays empty when the mesh has no nearest point at
        // all.
        if (!Walks(At("Reception/WaitingPoss/0"), stand, path)) return false;
        // The ends of the capsule's axis lie 0.35 and 1.45 above the floor and its radius is 0.35,
        // so the body reaches from the floor to 1.8. Reaching the stand is not enough: this body
        // must also touch the volume.
        const Volume body = Volume::Capsule(stand + Vector3{0, 0.35f, 0}, stand + Vector3{0, 1.45f, 0}, 0.35f);
        return Intersect(body, volume.WorldVolume()).hit;
    }
    // `child` may be a path below the room, such as "Bed/UsePos". A missing room or child records
    // a failure and gives the origin.
    Vector3 RoomPoint(const std::string& room, const std::string& child) {
        auto* o = One(room);
        auto* t = o ? o->transform().Find(child) : nullptr;
        EXPECT_NE(t, nullptr) << room << "/" << child;
        return t ? t->position() : Vector3{};
    }
};

// Follows a path of names through the nested "children" lists and returns a pointer into the given
// document, so what the caller writes through it changes that document. For
// "Areas/area_1/room_1_1" the first slash is at 5 and the second at 12, giving three names in
// turn. If siblings share a name, the last one is taken.
Json* FindNode(Json& objects, const std::string& path) {
    Json* list = &objects;
    Json* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (auto& node : *list)
            if (node.value("name", "") == name) found = &node;
        // Two outcomes leave here: null when no node has this name, and the node itself when the
        // name was the last in the path.
        if (!found || slash == std::string::npos) return found;
        if (!found->contains("children")) return nullptr;
        list = &(*found)["children"];
        start = slash + 1;
    }
    return found;
}

}  // namespace

TEST_F(InnScene, BothShippedScenesLoadAndRunTheirFirstFramesWithoutAnError) {
    for (const char* name : {"Loading", "Inn"}) {
        SCOPED_TRACE(name);
        SceneFile::LoadScene(name);
        EXPECT_EQ(SceneNow().name, name);
        EXPECT_FALSE(SceneNow().Roots().empty());
        // Thirty frames let the components start and update, so errors that appear only once the
        // scene runs reach the log as well as those from loading.
        Frames(30);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    }
}

TEST_F(InnScene, EveryCatalogueObjectStandsOnceUnderItsIdSwitchedOffUntilOwned) {
    Build();
    for (auto& [id, type] : CatalogueObjects()) {
        SCOPED_TRACE(id);
        SceneObject* o = One(id);
        // One has already recorded the failure; moving on lets the remaining catalogue ids be
        // checked in the same run.
        if (!o) continue;
        EXPECT_FALSE(o->activeSelf()) << "switched on before it is owned: " << PathOf(*o);
        // The object is switched off at this point, so the search has to be told to include
        // inactive shapes or it would find none.
        EXPECT_FALSE(o->GetComponentsInChildren<Shape>(true).empty()) << "nothing to draw";
    }
}

TEST_F(InnScene, AreasComeInRegionOrderAndHoldTheirOwnRoomsBathToiletsAndCleaner) {
    Build();
    std::vector<int> regions;
    SceneObject* parent = nullptr;
    for (auto& id : IdsOfType("Area")) {
        SceneObject* a = One(id);
        ASSERT_NE(a, nullptr);
        // The first area that has a parent sets the one the others must share. If no area has a
        // parent, the comparison below holds with null on both sides, and the assertion after the
        // loop catches it.
        if (!parent) parent = a->transform().parent() ? &a->transform().parent()->gameObject() : nullptr;
        EXPECT_EQ(a->transform().parent() ? &a->transform().parent()->gameObject() : nullptr, parent) << id;
    }
    ASSERT_NE(parent, nullptr);
    // Reads the children as they stand under the parent, not the catalogue, so a wrong order, a
    // missing area or an extra child all show. With four areas the list must be exactly 1, 2, 3,
    // 4.
    for (int i = 0; i < parent->transform().childCount(); ++i)
        regions.push_back(RegionOf(parent->transform().GetChild(i)->gameObject().name));
    std::vector<int> expected(IdsOfType("Area").size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(regions, expected);

    for (auto& [id, type] : CatalogueObjects()) {
        if (type == "Area" || RegionOf(id) == 0) continue;
        SceneObject* o = One(id);
        SceneObject* area = One("area_" + std::to_string(RegionOf(id)));
        ASSERT_TRUE(o && area);
        EXPECT_TRUE(o->transform().IsChildOf(area->transform())) << PathOf(*o);
    }
}

// The brief's restaurant: each area opened adds 2, 3, 4 and 4 waiting places to the six it always
// has, and a spot stands for each; each bath has three places in the water, the first of them
// also the VIP guest's.
TEST_F(InnScene, EachOpenedAreaAddsRestaurantWaitingPlacesAndEachBathHasThreePlaces) {
    Build();
    auto* restaurant = SceneNow().FindObjectOfType<Restaurant>(true);
    ASSERT_NE(restaurant, nullptr);
    std::vector<int32_t> added;
    int32_t places = Restaurant::MinWaitingPosAmount;
    for (auto& id : IdsOfType("Area")) {
        SceneObject* o = One(id);
        ASSERT_NE(o, nullptr);
        // The field holds the total number of places once the area is open, not an increase, so
        // the addition is the difference from the level reached before. Starting from six, totals
        // of 8, 11, 15 and 19 give 2, 3, 4 and 4.
        const int32_t raisedTo = o->GetComponent<Area>()->restaurantWaitingPosAmount;
        added.push_back(raisedTo - places);
        // The larger value is kept, so an area with a lower total could not reduce the number of
        // spots required below.
        places = std::max(places, raisedTo);
    }
    EXPECT_EQ(added, (std::vector<int32_t>{2, 3, 4, 4}));
    EXPECT_GE(static_cast<int32_t>(restaurant->waitingPoss.size()), places) << "a spot for every waiting place";

    for (auto& id : IdsOfType("Onsen")) {
        SceneObject* o = One(id);
        ASSERT_NE(o, nullptr);
        auto* bath = o->GetComponent<Onsen>();
        ASSERT_NE(bath, nullptr) << id;
        EXPECT_EQ(bath->onsenSlots.size(), 3u) << id;
    }
}

TEST_F(InnScene, RoomsAndToiletBlocksAreEnteredThroughInVolumesWhereThePlayerLooksForThem) {
    Build();
    struct Case {
        std::string type;
        int levels;   // the block the "In" volume belongs to is this many parents up
    };
    // A room's volume lies three parents below its block and a toilet's two. The depth is part of
    // the contract: an extra grouping object in between would make a climb of fixed height end at
    // the wrong object.
    const Case cases[] = {{"Room", 3}, {"Toilet", 2}};
    std::vector<std::pair<std::string, BoxCollider*>> volumes;
    for (auto& c : cases) {
        for (auto& id : IdsOfType(c.type)) {
            SCOPED_TRACE(id);
            SceneObject* block = One(id);
            ASSERT_NE(block, nullptr);
            std::vector<SceneObject*> ins;
            // Counts tagged objects inside this block only, switched off or not. Two of them would
            // leave it open which volume stands for the block.
            Walk(*block, [&](SceneObject& o) {
                if (o.tag == Tags::In) ins.push_back(&o);
            });
            ASSERT_EQ(ins.size(), 1u);
            Transform& in = ins[0]->transform();
            EXPECT_EQ(in.Up(c.levels), &block->transform());
            if (c.type == "Toilet") {
                // The room lookup three parents up must not land on a bedroom.
                Transform* above = in.Up(3);
                EXPECT_TRUE(!above || above->gameObject().name.rfind("room_", 0) != 0);
            }
            auto* box = ins[0]->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_TRUE(box->enabled());
            Transform* center = block->transform().Find("Center");
            ASSERT_NE(center, nullptr);
            // The centre marks a spot on the floor, so it is raised by one metre to test a point
            // at body height, clear of the volume's lower face.
            EXPECT_TRUE(Inside(*box, center->position() + Vector3{0, 1, 0})) << "the centre is outside the volume";
            volumes.emplace_back(id, box);
        }
    }
    // Starting `j` after `i` tests each pair once and no volume against itself. Pairs of a room
    // and a toilet block are included, since both kinds were gathered in one list.
    for (size_t i = 0; i < volumes.size(); ++i)
        for (size_t j = i + 1; j < volumes.size(); ++j)
            EXPECT_FALSE(volumes[i].second->Overlaps(*volumes[j].second))
                << volumes[i].first << " and " << volumes[j].first << " share floor";
}

TEST_F(InnScene, GuestsWalkFromHomeThroughTheGateToTheDeskAndOnToEveryBedroom) {
    Build();
    OpenInn();
    BuildMesh();
    const Vector3 home = At("Entrance/HomePos");
    const Vector3 desk = At("Reception/WaitingPoss/0");
    // Pins the authored home position. It also catches a failed lookup, since At would then have
    // given the origin.
    EXPECT_NEAR(home.x, -7, 1e-4);
    EXPECT_NEAR(home.z, -50, 1e-4);

    NavPath path;
    ASSERT_TRUE(Walks(home, desk, path)) << "home to the desk";
    // Coming in and going home the walk crosses the gate and the finish volume.
    for (const char* tag : {Tags::Gate, Tags::Finish}) {
        std::vector<SceneObject*> tagged;
        for (auto* o : All())
            if (o->tag == tag) tagged.push_back(o);
        ASSERT_EQ(tagged.size(), 1u) << tag;
        auto* volume = tagged[0]->GetComponent<BoxCollider>();
        ASSERT_TRUE(volume && volume->isTrigger) << tag;
        // Each leg of the path is sampled at steps of a hundredth of its length, so a 20 m leg is
        // tested every 20 cm. The samples are raised half a metre from the floor so that they pass
        // through the volume instead of along its bottom.
        bool crossed = false;
        for (size_t i = 1; i < path.corners.size() && !crossed; ++i)
            for (float s = 0; s <= 1 && !crossed; s += 0.01f)
                crossed = Inside(*volume, Vector3::Lerp(path.corners[i - 1], path.corners[i], s) + Vector3{0, 0.5f, 0});
        EXPECT_TRUE(crossed) << "the walk from home misses the " << tag << " volume";
    }
    // Has to be measured here, because the loop over the rooms reuses `path` and overwrites the
    // walk from home.
    const float toDesk = Length(path);

    float longest = 0;
    for (auto& room : RoomIds()) {
        SCOPED_TRACE(room);
        for (const char* place : {"DoorPos", "Center", "Bed/UsePos"}) {
            EXPECT_TRUE(Walks(desk, RoomPoint(room, place), path)) << place;
            longest = std::max(longest, Length(path));
        }
    }
    // The two lengths go into the test report for comparison; no limit is set on them.
    RecordProperty("HomeToDeskMetres", std::to_string(toDesk));
    RecordProperty("LongestDeskToRoomMetres", std::to_string(longest));
}

TEST_F(InnScene, EachLockedAreaStaysSealedUntilItsWallsComeDown) {
    Build();
    const Vector3 desk = At("Reception/WaitingPoss/0");
    const int areas = static_cast<int>(IdsOfType("Area").size());
    // Runs from 0, where no area is open, up to and including the number of areas, where none is
    // left sealed.
    for (int opened = 0; opened <= areas; ++opened) {
        SCOPED_TRACE("areas opened: " + std::to_string(opened));
        // Walls of rooms and facilities come down in every round, so if a bedroom cannot be
        // reached, it is the area barrier that holds. The mesh has to be built again each time
        // because the walls standing have changed.
        OpenInn([&](SceneObject& walls) { return AreaBarrierOfRegionAbove(walls, opened); });
        BuildMesh();
        NavPath path;
        EXPECT_TRUE(Walks(At("Entrance/HomePos"), desk, path));
        // The comparison works in both directions: with two areas opened, a room of region 2 must
        // be reached and a room of region 3 must not.
        for (auto& room : RoomIds())
            EXPECT_EQ(Walks(desk, RoomPoint(room, "Center"), path), RegionOf(room) <= opened) << room;
    }
}

TEST_F(InnScene, EveryPlaceAnAgentIsSentToLiesOnTheMeshOfTheOpenedInn) {
    Build();
    OpenInn();
    BuildMesh();
    // Places are named "...Pos" or "Center", or are the children of a "...Poss", "...Slots" or
    // "...Spots" group.
    auto isPlace = [](SceneObject& o) {
        // A holder such as "WaitingPoss" ends in "oss", not in "Pos", so the group object itself
        // is not taken for a place, while its child "0" is, by way of the parent's name.
        if (EndsWith(o.name, "Pos") || o.name == "Center") return true;
        Transform* p = o.transform().parent();
        if (!p) return false;
        const std::string& group = p->gameObject().name;
        return EndsWith(group, "Poss") || EndsWith(group, "Slots") || EndsWith(group, "Spots");
    };
    int places = 0;
    for (auto* o : All()) {
        // Once the inn is opened, what is still inactive lies in a lowered "HideWalls" group, so
        // nothing in there is required to be on the mesh.
        if (!o->activeInHierarchy() || !isPlace(*o)) continue;
        ++places;
        Vector3 nearest;
        ASSERT_TRUE(mesh.ClosestPoint(o->transform().position(), nearest));
        // Sideways the place may be off by less than 5 cm, as for the end of a path; in height up
        // to 20 cm is allowed, because the mesh need not lie exactly at the marker's height.
        EXPECT_LT(HorizontalDistance(nearest, o->transform().position()), Reached) << PathOf(*o);
        EXPECT_LT(std::fabs(nearest.y - o->transform().position().y), 0.2f) << PathOf(*o);
    }
    // Without this the test would pass with nothing checked if the naming of places changed.
    EXPECT_GT(places, 0);
}

TEST_F(InnScene, ThePlayerHasABodyACapsuleAnInteractionVolumeAndAWallSensorOnEachSide) {
    Build();
    std::vector<SceneObject*> players;
    for (auto* o : All())
        if (o->tag == Tags::Player) players.push_back(o);
    ASSERT_EQ(players.size(), 1u);
    SceneObject& player = *players[0];
    auto* body = player.GetComponent<Body>();
    auto* capsule = player.GetComponent<CapsuleCollider>();
    ASSERT_TRUE(body && capsule);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(capsule->isTrigger);
    auto* interact = player.transform().Find("Interact");
    ASSERT_NE(interact, nullptr);
    auto* box = interact->gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger);
    // The interaction volume belongs to the player's own body, in contrast to the side sensors
    // below, which must have a different one.
    EXPECT_EQ(box->AttachedBody(), body);

    // The capsule keeps no farther from walls than planned paths do.
    const float clearance = NavigationSystem::Instance().Settings().agentRadius;
    EXPECT_LE(capsule->radius, clearance);
    struct Side {
        const char* name;
        Vector3 direction;
    };
    const Side sides[] = {{"Right", {1, 0, 0}}, {"Left", {-1, 0, 0}}, {"Forward", {0, 0, 1}}, {"Back", {0, 0, -1}}};
    // Offsets and bounds are measured from here along the world's axes, so the checks presume that
    // the player stands unturned in the scene.
    const Vector3 middle = player.transform().position();
    for (auto& side : sides) {
        SCOPED_TRACE(side.name);
        Transform* t = player.transform().Find(std::string("Sides/") + side.name);
        ASSERT_NE(t, nullptr);
        auto* sensor = t->gameObject().GetComponent<BoxCollider>();
        ASSERT_TRUE(sensor && sensor->isTrigger);
        // Its own kinematic body keeps its messages away from the player's controller.
        ASSERT_NE(sensor->AttachedBody(), nullptr);
        EXPECT_NE(sensor->AttachedBody(), body);
        EXPECT_TRUE(sensor->AttachedBody()->isKinematic);
        // It sits on its own side and reaches just past the capsule, so it touches a wall the
        // capsule leans on, but not past the clearance the navigation mesh keeps from walls, so
        // walking a planned path never stops at one; and it is narrow, so a door frame beside the
        // gap never stops a push through it.
        Volume v = sensor->WorldVolume();
        Vector3 offset = v.center - middle;
        EXPECT_GT(Vector3::Dot(offset, side.direction), 0.5f * capsule->radius);
        Aabb b = v.Bounds();
        // Which corner lies farther out depends on the sign of the direction, so both are
        // projected and the larger value taken. For "Left", x bounds of -0.4 and -0.2 project to
        // 0.4 and 0.2, and the reach is 0.4.
        float reach = std::max(Vector3::Dot(b.min - middle, side.direction), Vector3::Dot(b.max - middle, side.direction));
        EXPECT_GT(reach, capsule->radius);
        EXPECT_LE(reach, clearance + 0.02f);
        for (auto& other : sides) {
            if (&other == &side) continue;
            EXPECT_LT(Vector3::Dot(offset, other.direction), 0.5f * capsule->radius) << other.name;
            const float across = std::max(std::fabs(Vector3::Dot(b.min - middle, other.direction)),
                                          std::fabs(Vector3::Dot(b.max - middle, other.direction)));
            // Width is checked against perpendicular directions only. Along the opposite direction
            // the same measure would give the sensor's full reach, which has to exceed the
            // capsule's radius.
            if (Vector3::Dot(other.direction, side.direction) == 0) {
                EXPECT_LE(across, 0.1f) << other.name;
            }
        }
    }
}

TEST_F(InnScene, BrokenCopiesAreRejectedNamingFileObjectAndFieldAndLeaveNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        std::vector<std::string> message;
    };
    const std::string name = "Inn.json: ";
    // Each entry damages one thing and states the message expected for it. In the first, the
    // override key "Bed/Useable" names a child and its component, so the error must name the bed
    // inside the room and not the room.
    const Case cases[] = {
        {"a reference to nothing",
         [](Json& d) {
             (*FindNode(d["objects"], "Areas/area_1/room_1_1"))["overrides"]["Bed/Useable"] = {{"usePos", "Bed/Nowhere"}};
         },
         {name + "object 'Areas/area_1/room_1_1/Bed', component 'Useable', field 'usePos': missing reference 'Bed/Nowhere'"}},
        {"a misspelt component field",
         [](Json& d) { (*FindNode(d["objects"], "Entrance/Forecourt"))["overrides"]["Shape"]["colour"] = "#ffffff"; },
         {name + "object 'Entrance/Forecourt', component 'Shape', field 'colour': unknown field"}},
        {"an unknown object field",
         [](Json& d) { (*FindNode(d["objects"], "Player"))["speed"] = 3; },
         {name + "object 'Player': field 'speed': unknown field"}},
        {"a misspelt template",
         [](Json& d) { (*FindNode(d["objects"], "Areas/area_2/room_2_1"))["template"] = "Templates/Bedrom"; },
         {name + "object 'Areas/area_2/room_2_1': field 'template': no template"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps `doc` intact, so one damage does not carry over into
        // the next.
        Json broken = doc;
        c.damage(broken);
        std::string error;
        try {
            SceneFile::Build(SceneNow(), broken, file);
        } catch (const ResourceError& e) {
            error = e.what();
        }
        // If Build throws nothing, `error` is still empty and this search fails, so an accepted
        // broken scene is reported too.
        for (auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << error;
        // A rejected scene must leave no objects and no components, though the fault may lie deep
        // in the file. The next case also builds into this same scene and counts on finding it
        // empty.
        EXPECT_TRUE(SceneNow().Roots().empty());
        EXPECT_EQ(World().ComponentCount(), 0u);
    }
}

// What the player picks up, refills and is paid at: one case per kind, each with the owners it must
// stand under and the volume the player has to step into.
TEST_F(InnScene, CashPilesSupplyPointsAndStandsStandWhereTheyServeWithinReachOfThePlayer) {
    Build();
    struct Kind {
        std::string what;
        std::vector<std::string> owners;    // each holds `perOwner` of them
        int perOwner;
        std::function<std::vector<Collider*>(SceneObject&)> find;   // the volumes the player steps into
    };
    // Supply points are told apart by the type they need, and the volume taken is the one the
    // player delivers through, not just any collider on the point. The outer lambda fixes the
    // type, the inner one searches below an owner.
    auto ofType = [](RefillObjectType type) {
        return [type](SceneObject& owner) {
            std::vector<Collider*> found;
            for (auto* point : owner.GetComponentsInChildren<RefillByAmount>(true))
                if (point->NeedType() == type) found.push_back(point->refillCollider.Get());
            return found;
        };
    };
    // Here the volume is the collectable's own box collider. If it has none, null goes into the
    // list, so the count still holds and the null check in the loop below reports it.
    auto items = [](RefillObjectType type) {
        return [type](SceneObject& owner) {
            std::vector<Collider*> found;
            for (auto* item : owner.GetComponentsInChildren<RefillCollectable>(true))
                if (item->Type() == type) found.push_back(item->GetComponent<BoxCollider>());
            return found;
        };
    };
    auto piles = [](SceneObject& owner) {
        std::vector<Collider*> found;
        for (auto* pile : owner.GetComponentsInChildren<SortMoneyInContainer>(true)) found.push_back(pile->GetComponent<BoxCollider>());
        return found;
    };
    auto messes = [](SceneObject& owner) {
        std::vector<Collider*> found;
        for (auto* mess : owner.GetComponentsInChildren<RefillByDuration>(true)) found.push_back(mess->GetComponent<BoxCollider>());
        return found;
    };
    // Tables are kept by full path, since their own names need not be unique in the scene. Every
    // "Tables" group contributes, and together they must hold four.
    std::vector<std::string> tables;
    for (auto* table : Named("Tables")) {
        for (int i = 0; i < table->transform().childCount(); ++i) tables.push_back(PathOf(table->transform().GetChild(i)->gameObject()));
    }
    EXPECT_EQ(tables.size(), 4u);
    auto withPiles = IdsOfType("Onsen");
    for (auto& id : IdsOfType("Toilet")) withPiles.push_back(id);
    withPiles.insert(withPiles.end(), {"parking"});

    // An owner is written either as a path or as a bare id. The number after the owners applies to
    // each owner and not to the kind as a whole: three paper holders in every toilet block, for
    // example.
    const std::vector<Kind> kinds = {
        {"the desk's cash pile", {"Reception/CashPile"}, 1, piles},
        {"a cash pile", withPiles, 1, piles},
        {"a table's cash pile", tables, 1, piles},
        {"a towel stack", IdsOfType("Onsen"), 1, ofType(RefillObjectType::Towel)},
        {"a paper holder", IdsOfType("Toilet"), 3, ofType(RefillObjectType::ToiletPaper)},
        {"a room's messes", RoomIds(), 3, messes},
        {"the towel stand", {"storage/TowelStand"}, 1, items(RefillObjectType::Towel)},
        {"the paper stand", {"storage/ToiletPaperStand"}, 1, items(RefillObjectType::ToiletPaper)},
        {"the vegetable counter", {"restaurant/VegetableCounter"}, 1, items(RefillObjectType::Vegetable)},
        {"the meat counter", {"restaurant/MeatCounter"}, 1, items(RefillObjectType::Meat)},
        {"the sake point", {"SakePoint"}, 1, items(RefillObjectType::Sake)},
    };
    OpenInn();
    BuildMesh();
    for (auto& kind : kinds) {
        for (auto& owner : kind.owners) {
            SCOPED_TRACE(kind.what + " of " + owner);
            SceneObject* o = SceneNow().Find(owner);
            // When the direct lookup finds nothing, the owner is searched by name through the
            // whole scene. The name has to be unique; with two matches the result stays null and
            // the assertion below fails.
            if (!o) {
                auto named = Named(owner);
                o = named.size() == 1 ? named[0] : nullptr;
            }
            ASSERT_NE(o, nullptr);
            auto volumes = kind.find(*o);
            EXPECT_EQ(static_cast<int>(volumes.size()), kind.perOwner);
            for (auto* volume : volumes) {
                ASSERT_NE(volume, nullptr);
                EXPECT_TRUE(volume->isTrigger) << PathOf(volume->gameObject());
                std::string where;
                EXPECT_TRUE(ReachedFromTheDesk(*volume, where)) << PathOf(volume->gameObject()) << ", nearest stand " << where;
            }
        }
    }
}

TEST_F(InnScene, ThePlayerCollectsRefillsAndPaysAndTheTourAndTheArrowsHaveTheirTargets) {
    Build();
    SceneObject* player = SceneNow().Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<MoneyCollector>(), nullptr);
    auto* refiller = player->GetComponent<Refiller>();
    ASSERT_NE(refiller, nullptr);
    EXPECT_NE(refiller->myCollector.Get(), nullptr);
    auto* payer = player->GetComponent<Upgrader>();
    ASSERT_NE(payer, nullptr);
    EXPECT_TRUE(payer->dropMoneyVfx && payer->cashText);
    EXPECT_TRUE(payer->cashText->transform().IsChildOf(payer->dropMoneyVfx->transform())) << "the cash left shows while paying";

    auto tours = World().FindObjectsOfType<TutorialCamFollow>(true);
    ASSERT_EQ(tours.size(), 1u);
    TutorialCamFollow& tour = *tours[0];
    EXPECT_EQ(tour.player.Get(), player->GetComponent<PlayerInputCtrl>());
    // The targets have different types, but each must be set, or the tour would have nowhere to
    // point the camera for that stop.
    for (auto* target : {tour.room11.Get(), tour.wc1.Get(), tour.restaurant.Get(), tour.towelPos.Get(), tour.paperPos.Get(), tour.onsen1.Get()})
        EXPECT_NE(target, nullptr);
    auto* cam = tour.GetComponent<CameraRig>();
    ASSERT_NE(cam, nullptr);
    EXPECT_GT(cam->offset.Magnitude(), 5.0f) << "the tour camera frames its target from above";

    // Refillers deliver through a volume of their own, never the one guests use; every supply
    // point has its tutorial pointer, and every pointer bobs.
    for (auto* point : World().FindObjectsOfType<RefillByAmount>(true)) {
        SCOPED_TRACE(PathOf(point->gameObject()));
        ASSERT_TRUE(point->refillCollider);
        EXPECT_FALSE(point->IsInteractVolume(*point->refillCollider));
        ASSERT_TRUE(point->arrow);
        EXPECT_NE(point->arrow->GetComponent<Arrow>(), nullptr);
        // The pointers start switched off; the scene must not show one before something asks for
        // it.
        EXPECT_FALSE(point->arrow->activeSelf());
    }
    for (const char* path : {"storage/TowelArrow", "storage/PaperArrow", "Reception/Instruction"})
        EXPECT_NE(SceneNow().Find(path)->GetComponent<Arrow>(), nullptr) << path;
}

namespace {

// Every paid point of the inn with the controller whose list holds it.
struct AuthoredPoint {
    AUpgrade* point;
    UpgradeCtrl* ctrl;
    bool inRoomOrder;
};

// A list entry with no object, or an object without a paid point, is kept with a null point so
// that the caller can report it. An object listed twice comes out twice, which is how duplicates
// are noticed.
std::vector<AuthoredPoint> Listed(Engine& world) {
    std::vector<AuthoredPoint> listed;
    for (auto* ctrl : world.FindObjectsOfType<UpgradeCtrl>(true)) {
        for (auto& o : ctrl->upgradeRoomOrder) listed.push_back({o ? o->GetComponent<AUpgrade>() : nullptr, ctrl, true});
        for (auto& o : ctrl->upgradeOtherOrder) listed.push_back({o ? o->GetComponent<AUpgrade>() : nullptr, ctrl, false});
    }
    return listed;
}

// Where a point's price is counted for balancing: its area's region, else the inn as a whole.
std::string GroupOf(const AuthoredPoint& p) {
    if (p.ctrl->region != 0) return "region " + std::to_string(p.ctrl->region);
    // An expansion that opens an area can be listed by a controller of region 0, so its price is
    // counted by the id it opens: "area_3" goes to "region 3". That id must have been set by
    // ResolveTarget before this is called.
    if (auto* area = dynamic_cast<ExpandArea*>(p.point); area && area->areaType == ExpandArea::AreaType::RoomArea)
        return "region " + std::to_string(RegionOf(area->id));
    return "inn";
}

}  // namespace

TEST_F(InnScene, EveryPaidPointIsListedOnceByItsOwnControllerAndBuysACatalogueLevelThatExists) {
    Build();
    auto listed = Listed(World());
    std::set<AUpgrade*> seen;
    std::map<std::string, std::pair<uint64_t, int>> prices;   // group: (sum, count)
    for (auto& p : listed) {
        ASSERT_NE(p.point, nullptr) << "a listed object without a paid point under " << PathOf(p.ctrl->gameObject());
        SCOPED_TRACE(PathOf(p.point->gameObject()));
        EXPECT_TRUE(seen.insert(p.point).second) << "listed twice";
        EXPECT_EQ(p.point->upgradeCtrl.Get(), p.ctrl) << "reports to another controller than the one listing it";
        EXPECT_FALSE(p.point->gameObject().activeSelf()) << "shown before its controller decides";
        EXPECT_EQ(p.inRoomOrder, dynamic_cast<UpgradeRoom*>(p.point) != nullptr ||
                                     (dynamic_cast<ExpandRoom*>(p.point) && static_cast<ExpandRoom*>(p.point)->roomType == RoomType::Bedroom))
            << "bedroom openings and room upgrades form the room order, everything else the other list";
        for (auto& condition : p.point->conditions) {
            // This condition does not name a catalogue object, so looking it up there would prove
            // nothing.
            if (condition.id == ConditionAllowUnlocking::SakuraId) continue;
            EXPECT_NE(GameData::Instance()->GetObject(condition.id, condition.level), nullptr) << "condition " << condition.id;
        }

        auto* staff = dynamic_cast<UpgradeStaff*>(p.point);
        if (staff && staff->staffType == StaffType::Loader) {
            // Raises whichever loader is hired first: every loader of the storage has the level.
            auto loaders = p.ctrl->GetComponentInParent<Storage>(true)->GetComponentsInChildren<Loader>(true);
            ASSERT_FALSE(loaders.empty());
            for (auto* loader : loaders) EXPECT_NE(GameData::Instance()->GetObject(loader->Info.id, staff->nextLv), nullptr);
            // Such a point has no fixed target whose price could be added, so it leaves before the
            // target and price steps.
            continue;
        }
        // The id and price are read after this call, because it is what ties the point to the
        // catalogue id of its target.
        p.point->ResolveTarget();
        ASSERT_FALSE(p.point->id.empty()) << "its target carries no catalogue id";
        const LevelInfo* level = GameData::Instance()->GetObject(p.point->id, p.point->lv);
        ASSERT_NE(level, nullptr) << p.point->id << " level " << p.point->lv;
        auto& group = prices[GroupOf(p)];
        group.first += level->unlockCost;
        ++group.second;
    }
    // The loop has shown that no point is listed twice; equal counts then show that none in the
    // scene is left out.
    EXPECT_EQ(seen.size(), World().FindObjectsOfType<AUpgrade>(true).size()) << "a paid point no controller lists";
    uint64_t total = 0;
    for (auto& [group, sum] : prices) {
        std::printf("[ prices   ] %-9s %3d points %8llu cash\n", group.c_str(), sum.second, static_cast<unsigned long long>(sum.first));
        RecordProperty(group + " price", std::to_string(sum.first));
        total += sum.first;
    }
    std::printf("[ prices   ] %-9s %3zu points %8llu cash (the cleaner's and loader's later levels counted at their own points)\n",
                "whole inn", listed.size(), static_cast<unsigned long long>(total));
}

TEST_F(InnScene, EachAreasRoomOrderOpensEveryBedroomOnceAndRaisesEachLevelByLevel) {
    Build();
    for (auto* area : World().FindObjectsOfType<Area>(true)) {
        SCOPED_TRACE(area->Info.id);
        ASSERT_TRUE(area->upgradeCtrl);
        const UpgradeCtrl& ctrl = *area->upgradeCtrl;
        EXPECT_EQ(ctrl.region, area->region);
        std::map<std::string, uint32_t> reached;   // room id: the level the order has reached
        // Zero means the bedroom is not yet opened. Rooms a new game already owns start at their
        // owned level instead, so their first step must be the level after it.
        for (auto& room : area->rooms) reached[room->Info.id] = 0;
        for (auto& owned : GameData::Instance()->defaultUnlocked)
            if (reached.count(owned.id)) reached[owned.id] = owned.lv;
        for (auto& step : ctrl.upgradeRoomOrder) {
            auto* point = step->GetComponent<AUpgrade>();
            point->ResolveTarget();
            SCOPED_TRACE(PathOf(*step));
            // A reference into the map, so the assignment below moves the room on. An id from
            // another area would be added here starting at 0, and the size check at the end of the
            // loop would show it.
            uint32_t& level = reached[point->id];
            // Levels 1, 2, 3 pass for a room that starts closed, while 1, 3 fails at the second
            // step.
            EXPECT_EQ(point->lv, level + 1) << "each step raises its room by one level";
            level = point->lv;
        }
        for (auto& room : area->rooms) {
            ASSERT_TRUE(room);
            const auto* info = GameData::Instance()->GetObject(room->Info.id);
            ASSERT_NE(info, nullptr);
            // The last level reached must equal the number of levels in the catalogue, so an order
            // that stops early fails even if its steps are without gaps.
            EXPECT_EQ(reached[room->Info.id], info->levels.size()) << room->Info.id << " is not raised to its top level";
        }
        EXPECT_EQ(reached.size(), area->rooms.size()) << "the order names a bedroom of another area";
    }
}

TEST_F(InnScene, EveryPaidPointIsStoodOnFromTheDeskOnceTheInnIsOpen) {
    Build();
    // Needed before the mesh is built: closed walls would cut points off from the desk, and the
    // paid points themselves start switched off.
    OpenInn();
    BuildMesh();
    for (auto& p : Listed(World())) {
        SCOPED_TRACE(PathOf(p.point->gameObject()));
        ASSERT_NE(p.point->BoxCollider(), nullptr);
        EXPECT_TRUE(p.point->BoxCollider()->isTrigger);
        std::string where;
        EXPECT_TRUE(ReachedFromTheDesk(*p.point->BoxCollider(), where)) << "nearest stand " << where;
    }
}
