// The shipped inn started by its map: a new game seeded from the catalogue's defaults, and a saved
// game owning a second area; what comes up switched on, which walls come down, where guests can
// walk, which services guests can be sent to, and what the headless runner reports of it.
#include <sstream>
#include <string>
#include <vector>

#include "RunBrumalo.h"
#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include <fmt/format.h>

#include "engine/NavigationSystem.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/TempFolder.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/map/Area.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Onsen.h"
#include "game/supplies/RefillByAmount.h"
#include "game/facilities/Room.h"
#include "game/facilities/Storage.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr float Reached = 0.05f;

class InnStart : public TestWorld {
protected:
    void SetUp() override {
        // A first start seeds the inventory and the cash, as the runner does.
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();
    }
    // The seeded game plus a bought second area with two rooms, its bath and its toilets.
    static void BuySecondArea() {
        auto inventory = Tesk::UserData::Inventory();
        for (const Tesk::ObjectData& item : {Tesk::ObjectData{"area_2", ObjectType::Area, 1, 1},
                                             Tesk::ObjectData{"room_2_1", ObjectType::Room, 2, 2},
                                             Tesk::ObjectData{"room_2_3", ObjectType::Room, 1, 1},
                                             Tesk::ObjectData{"onsen_2", ObjectType::Onsen, 1, 1},
                                             Tesk::ObjectData{"toilet_2", ObjectType::Toilet, 1, 1}})
            inventory.SaveItem(item, false);
        inventory.Save();
    }
    void Load() {
        SceneFile::LoadScene("Inn");
        Frames(1);
    }
    SceneObject* Obj(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool On(const std::string& path) {
        auto* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    template <class T> T* At(const std::string& path) {
        auto* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    MapCtrl* Map() { return At<MapCtrl>("MapCtrl"); }
    std::vector<std::string> RoomsOf(const std::string& area) {
        std::vector<std::string> ids;
        for (auto& room : At<Area>("Areas/" + area)->rooms) ids.push_back(room ? room->Info.id : "(gone)");
        return ids;
    }
    // Plays the inn as the headless runner does and answers what it leaves: the map's summary, the
    // clocks, every object's place and the next random number.
    std::string Play(int frames) {
        Load();
        Halvane::Brumalo::UI::PressPlay();
        Frames(frames - 1);
        std::string out;
        for (auto& area : Map()->areas) {
            if (!area || !area->gameObject().activeInHierarchy()) continue;
            out += "area " + area->Info.id + "\n";
            for (auto& room : area->rooms)
                if (room && room->gameObject().activeInHierarchy()) out += "room " + room->Info.id + "\n";
        }
        for (Service service : Map()->servableServices) out += fmt::format("service {}\n", NameOf(service));
        out += fmt::format("frames={} time={:.4f} objects={}\n", Time::frameCount(), Time::time(),
                           SceneNow().ObjectCount() + World().PersistentScene().ObjectCount());
        std::function<void(Transform&, const std::string&)> place = [&](Transform& t, const std::string& path) {
            Vector3 p = t.position();
            out += fmt::format("{} {} {:.4f} {:.4f} {:.4f}\n", path, t.gameObject().activeInHierarchy(), p.x, p.y, p.z);
            for (int i = 0; i < t.childCount(); ++i) place(*t.GetChild(i), path + "/" + t.GetChild(i)->gameObject().name);
        };
        for (auto* scene : {&SceneNow(), &World().PersistentScene()})
            for (auto& root : scene->Roots()) place(root->transform(), root->name);
        return out + fmt::format("next random {}\n", Random::Next());
    }
    bool Walks(const std::string& from, const std::string& to) {
        NavPath path;
        Vector3 target = Obj(to)->transform().position();
        auto& mesh = NavigationSystem::Instance().Mesh();
        if (!mesh.FindPath(Obj(from)->transform().position(), target, path) || path.corners.empty()) return false;
        return !path.partial && HorizontalDistance(path.corners.back(), target) < Reached;
    }
};

}  // namespace

TEST_F(InnStart, ANewGameOpensTheFirstAreaWithItsFirstRoomAndNoServiceYet) {
    Load();
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();

    EXPECT_TRUE(On("Areas/area_1"));
    for (const char* off : {"Areas/area_2", "Areas/area_3", "Areas/area_4", "restaurant", "storage", "parking"})
        EXPECT_FALSE(On(off)) << off;
    EXPECT_EQ(At<Area>("Areas/area_1")->Info.lv, 1u);
    EXPECT_TRUE(GameData::Instance()->GetObject("area_1", 1)->unlocked);

    EXPECT_FALSE(Obj("Building/Region1/HideWalls")->activeSelf());
    for (const char* up : {"Building/Region2/HideWalls", "Building/Region4/HideWalls"}) EXPECT_TRUE(Obj(up)->activeSelf()) << up;

    EXPECT_TRUE(On("Areas/area_1/room_1_1"));
    EXPECT_FALSE(On("Areas/area_1/room_1_2"));
    EXPECT_EQ(RoomsOf("area_1"), (std::vector<std::string>{"room_1_1"}));
    EXPECT_EQ(At<Room>("Areas/area_1/room_1_1")->area.Get(), At<Area>("Areas/area_1"));
    EXPECT_EQ(At<Room>("Areas/area_1/room_1_1")->Info.lv, 1u);
    EXPECT_FALSE(On("Areas/area_1/onsen_1"));
    EXPECT_FALSE(On("Areas/area_1/toilet_1"));
    EXPECT_FALSE(On("Areas/area_1/cleaner_1"));
    EXPECT_TRUE(On("Areas/area_1/UpgradeCtrl"));

    // The defaults own no bath, toilet or restaurant, so there is nowhere to send a guest yet.
    EXPECT_TRUE(Map()->servableServices.empty());
    for (const char* on : {"Reception", "UpgradeCtrl", "BoosterCtrl"}) EXPECT_TRUE(On(on)) << on;

    // The opened area's corridor is walkable from the desk; the next one is still sealed. The
    // owned room's door stands open, the others' are shut.
    EXPECT_TRUE(Walks("Reception/WaitingPoss/0", "Building/Region1/Corridor"));
    EXPECT_FALSE(Walks("Reception/WaitingPoss/0", "Building/Region2/Corridor"));
    EXPECT_TRUE(Walks("Reception/WaitingPoss/0", "Areas/area_1/room_1_1/Bed/UsePos"));
    EXPECT_FALSE(Obj("Building/Region1/Rooms/Shell1/HideWalls")->activeSelf());
    EXPECT_TRUE(Obj("Building/Region1/Rooms/Shell2/HideWalls")->activeSelf());
}

TEST_F(InnStart, ASavedSecondAreaComesBackWithItsRoomsBathAndToilets) {
    BuySecondArea();
    Load();
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();

    EXPECT_TRUE(On("Areas/area_1"));
    EXPECT_TRUE(On("Areas/area_2"));
    EXPECT_FALSE(On("Areas/area_3"));
    EXPECT_FALSE(Obj("Building/Region2/HideWalls")->activeSelf());
    EXPECT_TRUE(Obj("Building/Region3/HideWalls")->activeSelf());

    EXPECT_EQ(RoomsOf("area_1"), (std::vector<std::string>{"room_1_1"}));
    EXPECT_EQ(RoomsOf("area_2"), (std::vector<std::string>{"room_2_1", "room_2_3"}));
    EXPECT_EQ(At<Room>("Areas/area_2/room_2_1")->Info.lv, 2u);
    EXPECT_EQ(At<Room>("Areas/area_2/room_2_1")->Info.visualChosen, 2u);
    EXPECT_EQ(At<Room>("Areas/area_2/room_2_3")->area.Get(), At<Area>("Areas/area_2"));
    EXPECT_FALSE(On("Areas/area_2/room_2_2"));

    EXPECT_TRUE(On("Areas/area_2/onsen_2"));
    EXPECT_TRUE(On("Areas/area_2/toilet_2"));
    EXPECT_FALSE(On("Areas/area_1/onsen_1"));
    EXPECT_EQ(At<Onsen>("Areas/area_2/onsen_2")->tool->RemainAmount(), 6);   // the first-install stock
    auto& holders = At<WC>("Areas/area_2/toilet_2")->toiletSlots;
    ASSERT_EQ(holders.size(), 3u);
    for (auto& holder : holders) EXPECT_EQ(holder->RemainAmount(), 3);
    EXPECT_EQ(Map()->servableServices, (std::vector<Service>{Service::Onsen, Service::Toilet}));

    // Open toilets need paper: the storage comes up with its paper stand.
    EXPECT_TRUE(On("storage"));
    EXPECT_TRUE(On("storage/ToiletPaperStand"));

    // A guest of the second area is sent to its own bath and toilets, whose lines are authored.
    EXPECT_TRUE(At<Area>("Areas/area_2")->CallCustomerToOnsen(nullptr));
    EXPECT_FALSE(At<Area>("Areas/area_1")->CallCustomerToOnsen(nullptr));
    EXPECT_EQ(At<Area>("Areas/area_2")->GetLookAtOnsenTarget(), &Obj("Areas/area_2/onsen_2/Center")->transform());
    EXPECT_EQ(At<Area>("Areas/area_2")->GetLookAtWCTarget(), &Obj("Areas/area_2/toilet_2/Center")->transform());

    EXPECT_TRUE(Walks("Reception/WaitingPoss/0", "Building/Region2/Corridor"));
    EXPECT_FALSE(Walks("Reception/WaitingPoss/0", "Building/Region3/Corridor"));
    // Owned rooms open their doors; a room not bought keeps its shut.
    for (const char* open : {"Areas/area_2/room_2_1/Center", "Areas/area_2/room_2_3/Center"})
        EXPECT_TRUE(Walks("Reception/WaitingPoss/0", open)) << open;
    EXPECT_TRUE(Obj("Building/Region2/Rooms/Shell2/HideWalls")->activeSelf());

    // The owned bath and toilet block open their doors, and the storage its own; the first area's
    // bath, not owned, stays shut.
    for (const char* open : {"Building/Region2/BathHouse/HideWalls", "Building/Region2/ToiletBlock/HideWalls",
                             "Building/StorageShed/HideWalls"})
        EXPECT_FALSE(Obj(open)->activeSelf()) << open;
    EXPECT_TRUE(Obj("Building/Region1/BathHouse/HideWalls")->activeSelf());
    for (const char* place : {"Areas/area_2/onsen_2/TowelStack/RefillPos", "Areas/area_2/toilet_2/Toilets/2/UsePos",
                              "storage/TowelStand/CollectPos", "storage/ToiletPaperStand/CollectPos"})
        EXPECT_TRUE(Walks("Reception/WaitingPoss/0", place)) << place;
}

TEST_F(InnStart, ASecondEngineInTheSameProcessPlaysTheInnExactlyAsTheFirst) {
    BuySecondArea();
    const std::string first = Play(600);
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_NE(first.find("service Onsen\nservice Toilet\nframes=600 "), std::string::npos) << first.substr(0, 400);

    RestartEngine();
    SetUp();
    BuySecondArea();
    const std::string second = Play(600);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    std::istringstream a(first), b(second);
    std::string lineA, lineB;
    for (int line = 1; std::getline(a, lineA); ++line) {
        ASSERT_TRUE(std::getline(b, lineB)) << "the second run ends before line " << line;
        ASSERT_EQ(lineA, lineB) << "line " << line;
    }
    EXPECT_FALSE(std::getline(b, lineB)) << "the second run goes on: " << lineB;
}

// The binary on a fresh profile, as a developer runs it from a shell: a minute of play in which
// the player walks to the desk and checks in the first guest, who sleeps, tips and goes home.
TEST(HeadlessInnStart, AFreshProfileReportsTheFirstAreaTheFirstGuestAndItsCashBeforeTheSummary) {
    TempFolder temp;
    const ProgramRun run = RunBrumalo("--headless --frames 3000 --profile '" + (temp / "profile").string() + "'");
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Four guests stand in line at the start; the one checked in is replaced. Its check-in (10)
    // lies on the desk's pile and its tip (5) on the floor of room_1_1, for the player to collect.
    const std::vector<std::string> report = {"areas: area_1", "rooms: room_1_1", "services: (none)",
                                             "guests: arrived 5, checked in 1, gone home 1",
                                             "cash: earned 15 (on piles 10, on the floor 5, collected 0), saved 50"};
    ASSERT_EQ(lines.size(), report.size() + 1) << out;
    for (size_t i = 0; i < report.size(); ++i) EXPECT_EQ(lines[i], report[i]);
    // A fresh profile is asked for ad consent and sits through the app-open ad during boot, over the
    // loading screen and as the inn comes: the minute of play after it runs unfrozen.
    EXPECT_EQ(lines.back().rfind("frames=3000 game_seconds=60.00 ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("scene=Inn"), std::string::npos) << lines.back();
}
