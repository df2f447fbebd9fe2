// A bedroom's cycle: dirty when a guest leaves, listed again only when the last object is clean
// and nobody holds it; prices by level; the look it loads for a level; the door panels it opens.
#include <filesystem>
#include <fstream>

#include "engine/NavigationSystem.h"
#include "engine/Resources.h"
#include "engine/Shape.h"
#include "game/guests/GuestTestWorld.h"
#include "../../engine/TempFolder.h"

namespace GuestTesting {
namespace {

// Drives a bedroom by calling its methods directly and reads what it announces from the journal,
// whose Take returns the lines gathered since the last call and empties it. A room goes from dirty
// to clean object by object, and is offered again with a CanUse line only when it is both clean
// and not held. The later tests swap the room's model for one written into a temporary data
// folder, and check a doorway by asking the navigation mesh for a path.
class Rooms : public GuestWorld {};

// The factor is 2 * level - 1, so level 2 charges three times the base: 30, 15 and 45. Level 0 has
// to give 0, although the same formula on an unsigned level would wrap round to a huge number.
TEST_F(Rooms, ChargeTheirBaseTimesTwiceTheLevelLessOne) {
    struct Case {
        uint32_t level;
        uint64_t cost, tip, order;
    } cases[] = {{0, 0, 0, 0}, {1, 10, 5, 15}, {2, 30, 15, 45}, {3, 50, 25, 75}};
    for (auto& c : cases) {
        room->Info.lv = c.level;
        EXPECT_EQ(room->RoomCost(), c.cost) << "level " << c.level;
        EXPECT_EQ(room->RoomTip(), c.tip) << "level " << c.level;
        EXPECT_EQ(room->RoomOrder(), c.order) << "level " << c.level;
    }
}

TEST_F(Rooms, ADirtyRoomIsListedOnlyOnceItsLastObjectIsCleanAndNobodyHoldsIt) {
    auto* guest = Guest();
    // Set by hand so that the check below can show that SetDirty lets go of the guest.
    room->usedCustomer = guest;
    journal->Take();
    room->SetDirty();
    EXPECT_EQ(journal->Take(), (Lines{"NeedClean area_1"}));
    EXPECT_TRUE(room->logDirty->activeSelf());
    EXPECT_FALSE(room->usedCustomer);
    EXPECT_FALSE(room->CanUse());
    // The room hands its dirty objects to a cleaner in list order, moving to the next once one is
    // done.
    EXPECT_EQ(room->RefillTarget(), messes[0]);
    // The fallback is the room's own position, so a caller gets a valid point even while there is
    // no spot to use.
    EXPECT_EQ(room->UsePos(), room->transform().position()) << "the bed is dirty: no spot to give";

    // Calls the end of the cleaning directly, so no cleaner and no time are needed.
    messes[0]->OnCompleted();
    EXPECT_TRUE(journal->Take().empty()) << "one object is still dirty";
    EXPECT_EQ(room->RefillTarget(), messes[1]);
    room->SetUsing(true);   // the VIP took it meanwhile
    messes[1]->OnCompleted();
    EXPECT_TRUE(journal->Take().empty()) << "held rooms are not offered";
    room->SetUsing(false);
    // Letting go of the room and checking it must announce it once between them, because the last
    // object was finished while the room was still held.
    room->CheckCanUseRoom();
    EXPECT_EQ(journal->Take(), (Lines{"CanUse"}));
    EXPECT_FALSE(room->logDirty->activeSelf());
    EXPECT_EQ(room->UsePos(), spot->UsePos());

    // Cleaning everything at once offers it at once, unless it is held.
    room->SetDirty();
    journal->Take();
    room->SetUsing(true);
    // The objects do become clean here, only the announcement is held back. The second SetClean,
    // after the room is let go, finds nothing left to clean and still has to offer it.
    room->SetClean();
    EXPECT_TRUE(journal->Take().empty());
    EXPECT_FALSE(room->RefillTarget());
    room->SetUsing(false);
    room->SetClean();
    EXPECT_EQ(journal->Take(), (Lines{"CanUse"}));
}

TEST_F(Rooms, TheSleepEffectShowsForFiveSeconds) {
    room->TurnOnSleepVFX();
    // Looks 0.1 s before the end and 0.1 s after it, which pins the duration without depending on
    // the exact step.
    StepSeconds(Room::SleepVFXTime - 0.1f);
    EXPECT_TRUE(room->sleepVFX->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(room->sleepVFX->activeSelf());
}

class RoomLooks : public Rooms {
protected:
    // The looks are written into a copy of the resources, so the shipped ones stay as they are.
    // The old folder has to be read before the switch, both as the source of the copy and for
    // putting it back in TearDown.
    void SetUp() override {
        Rooms::SetUp();
        saved = engine::Resources::DataFolder();
        std::filesystem::copy(saved / "resources", data / "resources", std::filesystem::copy_options::recursive);
        engine::Resources::SetDataFolder(data.Path());
        // Two looks whose first child ends with four parts; only the second carries animators.
        Write("Looks/Plain", R"({"name": "Plain", "children": [{"name": "Parts", "children": [
            {"name": "Vase"}, {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]}]})");
        Write("Looks/Fancy", R"({"name": "Fancy", "children": [{"name": "Parts", "children": [
            {"name": "A", "components": [{"type": "Animator"}]}, {"name": "B", "components": [{"type": "Animator"}]},
            {"name": "C"}, {"name": "D"}]}]})");
        // Levels and looks count from 1 in the calls below but from 0 here: level 2 with look 1 is
        // Looks/Missing, and with look 2 it is Looks/Fancy.
        auto& levels = GameData::Instance()->GetObject("room_1_1")->levels;
        levels[0].model3Ds = {"Looks/Plain"};
        levels[1].model3Ds = {"Looks/Missing", "Looks/Fancy"};
        auto* look = Make("Visual", &room->gameObject());
        Make("Old", look);
        room->visualGraphic = &look->transform();
    }
    void TearDown() override {
        Rooms::TearDown();
        // Without this, later tests would go on reading from this test's temporary folder.
        engine::Resources::SetDataFolder(saved);
    }
    void Write(const std::string& path, const std::string& text) {
        auto file = data / ("resources/" + path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement and can be loaded right away.
        std::ofstream(file) << text;
    }
    TempFolder data;
    std::filesystem::path saved;
};

TEST_F(RoomLooks, AnUpgradeCleansTheRoomAndPutsUpTheChosenLookWithItsAnimatedParts) {
    room->UnlockLevel(1, 1, false);
    Steps(1);
    ASSERT_EQ(room->visualGraphic->gameObject().name, "Plain");
    EXPECT_EQ(room->visualGraphic->parent(), &room->transform());
    EXPECT_EQ(room->gameObject().transform().Find("Visual"), nullptr) << "the old look is gone";
    // Plain carries no animators, so the object is left without one, and that is not an error.
    EXPECT_EQ(messes[0]->animator.Get(), nullptr);

    // Makes the room dirty first, so that the CanUse line below can only come from the upgrade
    // cleaning it.
    room->SetDirty();
    journal->Take();
    room->Upgrade(2);
    Steps(1);
    EXPECT_EQ(journal->Take(), (Lines{"CanUse"}));
    EXPECT_EQ(room->Info.lv, 2u);
    EXPECT_EQ(room->Info.visualChosen, 2u);
    ASSERT_EQ(room->visualGraphic->gameObject().name, "Fancy");
    auto* parts = room->visualGraphic->GetChild(0);
    // Dirty objects and parts are paired by position: the first with part A, the second with part
    // B.
    EXPECT_EQ(messes[0]->animator.Get(), parts->GetChild(0)->gameObject().GetComponent<engine::Animator>());
    EXPECT_EQ(messes[1]->animator.Get(), parts->GetChild(1)->gameObject().GetComponent<engine::Animator>());
    EXPECT_EQ(messes[0]->animator->CurrentState(), RefillByDuration::CleaningState);
    // The upgrade has to reach the saved inventory as well as the room's own Info.
    auto owned = Tesk::UserData::Inventory().unlocked;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](auto& o) { return o.id == "room_1_1" && o.lv == 2 && o.visualChosen == 2; }));
    // Also makes sure that the single error counted below comes from the missing look.
    EXPECT_TRUE(log.Errors().empty());

    // A look that is not there leaves the current one up and says which.
    room->LoadVisual(1);
    Steps(1);
    EXPECT_EQ(room->visualGraphic->gameObject().name, "Fancy");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Looks/Missing"), std::string::npos) << log.Errors()[0];
}

TEST_F(Rooms, AnOwnedRoomOpensItsDoorPanelWhenItFirstRunsAndTheWayInIsWalkable) {
    // A closed room east of the floor's middle: walls round it and a panel in its doorway.
    auto* shell = Make("Shell");
    // The shape's centre is raised by 1 and it is 2 high, so a wall placed at floor level spans
    // heights 0 to 2.
    auto wall = [&](const std::string& name, engine::Vector3 at, engine::Vector3 size, engine::SceneObject* parent) {
        auto* o = Make(name, parent);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<engine::Shape>();
        s->size = size;
        s->center = {0, 1, 0};
        s->obstacle = true;
        return o;
    };
    wall("North", {8, 0, 9}, {6, 2, 0.2f}, shell);
    wall("South", {8, 0, 3}, {6, 2, 0.2f}, shell);
    wall("East", {11, 0, 6}, {0.2f, 2, 6}, shell);
    // The west side is in two pieces, z 7 to 9 and z 3 to 5. The panel fills the doorway between
    // them, z 5 to 7.
    wall("WestA", {5, 0, 8}, {0.2f, 2, 2}, shell);
    wall("WestB", {5, 0, 4}, {0.2f, 2, 2}, shell);
    auto* panels = Make("HideWalls", shell);
    wall("Panel", {5, 0, 6}, {0.2f, 2, 2}, panels);
    engine::NavigationSystem::Instance().Rebuild();
    // A search can succeed with a path that stops short of the goal, so partial has to be ruled
    // out too.
    auto reaches = [] {
        engine::NavPath path;
        return engine::NavigationSystem::Instance().Mesh().FindPath({0, 0, 6}, {8, 0, 6}, path) && !path.partial;
    };
    // Shows that the panel really closes the room; otherwise the last check would pass without any
    // door being opened.
    ASSERT_FALSE(reaches());

    auto* o = Make("Bought");
    // The room is added while its object is off, so hideWalls is filled in before the room first
    // runs.
    o->SetActive(false);
    auto* bought = o->AddComponent<Room>();
    bought->hideWalls = {panels};
    o->SetActive(true);   // as the area switches on a bought room
    Steps(1);
    EXPECT_FALSE(panels->activeSelf());
    // The test does not rebuild the mesh again, so hiding the panel has to be enough to open the
    // way.
    EXPECT_TRUE(reaches());
}

}  // namespace
}  // namespace GuestTesting
