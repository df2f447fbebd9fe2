// The shipped inn on a new game, played through the joystick: the player walks from where it
// starts to the front of the reception line and on to the doorway of the room the first paid
// point buys, never pushing into a wall; walks that cannot succeed end with a message that says
// where the player got stuck. With a bath owned, the player fetches towels from the storage and
// fills the bath's stack; stepping onto the desk's cash pile pays its fees into the saved cash.
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/BoxCollider.h"
#include "engine/CameraRig.h"
#include "engine/CapsuleCollider.h"
#include "engine/FloatingJoystick.h"
#include "engine/NavigationSystem.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "frontend/headless/JoystickPilot.h"
#include "game/EventDefine.h"
#include "game/cash/CashObject.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillCollector.h"
#include "game/cash/SortMoneyInContainer.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcher.h"
#include "game/ui/PlayButton.h"

using namespace engine;
using frontend::JoystickPilot;
using frontend::PilotState;
using Halvane::Brumalo::PlayerInputCtrl;

namespace {

constexpr float WallSlack = 0.02f;   // the deepest the capsule may sink into a solid wall, metres

struct WallHit {
    std::string wall;
    Vector3 at;
    float depth = 0;
};

class PilotScenario : public TestWorld {
protected:
    PlayerInputCtrl* player = nullptr;
    FloatingJoystick* joystick = nullptr;
    CapsuleCollider* capsule = nullptr;
    std::vector<Ref<BoxCollider>> walls;

    void SetUp() override {
        // A first start seeds the inventory and the cash, as the runner does.
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();
        LoadInn();
    }
    // Loads the inn from the saved game as it stands, as a start of the program would.
    void LoadInn() {
        walls.clear();
        SceneFile::LoadScene("Inn");
        Frames(1);
        player = World().FindObjectOfType<PlayerInputCtrl>();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->joystick);
        joystick = player->joystick.Get();
        capsule = player->GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        for (auto* box : World().FindObjectsOfType<BoxCollider>(true))
            if (box->gameObject().CompareTag(Halvane::Brumalo::Tags::Wall) && !box->isTrigger) walls.emplace_back(box);
        ASSERT_FALSE(walls.empty());
    }

    // A saved game that also owns `owned`, loaded and started with its first area open.
    void StartOwning(Tesk::ObjectData owned) {
        auto inventory = Tesk::UserData::Inventory();
        inventory.SaveItem(owned, false);
        inventory.Save();
        ASSERT_NO_FATAL_FAILURE(LoadInn());
        StartGame();
        OpenOwnedArea();
    }
    void StartGame() {
        Halvane::Brumalo::UI::PressPlay();
        Frames(1);
    }
    // On a new game the owned first area stands open; until the map controller opens it, this does.
    void OpenOwnedArea() {
        SceneObject* barrier = SceneNow().Find("Building/Region1/HideWalls");
        ASSERT_NE(barrier, nullptr);
        if (!barrier->activeSelf()) return;
        barrier->SetActive(false);
        NavigationSystem::Instance().Rebuild();
    }
    Vector3 At(const std::string& path) {
        SceneObject* o = SceneNow().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().position() : Vector3{};
    }
    // The deepest the player's capsule sits in a standing solid wall now.
    WallHit DeepestWall() {
        WallHit worst;
        const Volume body = capsule->WorldVolume();
        for (auto& wall : walls) {
            if (!wall || !wall->enabled() || !wall->gameObject().activeInHierarchy()) continue;
            VolumeContact c = Intersect(body, wall->WorldVolume());
            if (c.hit && c.depth > worst.depth) worst = {wall->gameObject().name, player->transform().position(), c.depth};
        }
        return worst;
    }
    // Walks there by the joystick at one fixed step a frame, watching the walls after every step.
    PilotState Walk(JoystickPilot& pilot, Vector3 target, float timeLimit, WallHit& worst) {
        return pilot.Walk(target, timeLimit, Time::fixedDeltaTime(), [&] {
            WallHit now = DeepestWall();
            if (now.depth > worst.depth) worst = now;
        });
    }
    // A walk that must arrive without pushing into a wall.
    void WalkTo(JoystickPilot& pilot, Vector3 target, float timeLimit) {
        WallHit worst;
        ASSERT_EQ(Walk(pilot, target, timeLimit, worst), PilotState::Arrived) << pilot.Failure();
        EXPECT_LE(worst.depth, WallSlack) << "into " << worst.wall << " at (" << worst.at.x << ", " << worst.at.z << ")";
    }
};

TEST_F(PilotScenario, OnANewGameThePlayerWalksToTheReceptionLineAndOnToTheFirstPaidDoorwayWithoutEnteringAWall) {
    StartGame();
    OpenOwnedArea();
    ASSERT_TRUE(player->Moveable());

    // room_1_2 is the first thing a new game buys; its point stands beside its shell's doorway.
    SceneObject* door = SceneNow().Find("Building/Region1/Rooms/Shell2/HideWalls/DoorPanel");
    ASSERT_NE(door, nullptr);
    struct Leg {
        const char* what;
        Vector3 target;
        float limit;    // game seconds
        float radius;   // arrival distance: the wall sensors keep the body this far from a closed door
    };
    const Leg legs[] = {
        {"to the front of the reception line", At("Reception/WaitingPoss/0"), 20, 0.3f},
        {"to the doorway of room_1_2", door->transform().position(), 20, 0.5f},
    };
    for (auto& leg : legs) {
        SCOPED_TRACE(leg.what);
        frontend::PilotSettings settings;
        settings.arriveRadius = leg.radius;
        JoystickPilot pilot(*player, *joystick, settings);
        const Vector3 from = player->transform().position();
        WallHit worst;
        ASSERT_EQ(Walk(pilot, leg.target, leg.limit, worst), PilotState::Arrived) << pilot.Failure();
        EXPECT_LE(HorizontalDistance(player->transform().position(), leg.target), leg.radius + 0.45f);
        EXPECT_LE(worst.depth, WallSlack) << "into " << worst.wall << " at (" << worst.at.x << ", " << worst.at.z << ")";
        // Walked, not carried: the character covered at least the straight distance.
        EXPECT_GE(pilot.Walked() + leg.radius + 0.5f, HorizontalDistance(from, leg.target));
        std::string name = std::string(leg.what).substr(3);
        RecordProperty(name + " seconds", std::to_string(pilot.Seconds()));
        RecordProperty(name + " planned metres", std::to_string(pilot.PlannedLength()));
        RecordProperty(name + " walked metres", std::to_string(pilot.Walked()));
        std::printf("[ pilot    ] %s: %.2f s, planned %.2f m, walked %.2f m, %d plans\n", leg.what, pilot.Seconds(),
                    pilot.PlannedLength(), pilot.Walked(), pilot.Plans());
    }
}

TEST_F(PilotScenario, AWalkThatCannotArriveFailsSayingWhereThePlayerStands) {
    struct Case {
        const char* what;
        bool startGame;
        const char* target;      // a place in the scene
        const char* mentions;    // part of the failure message
    };
    const Case cases[] = {
        {"a bedroom of a locked area", true, "Areas/area_2/room_2_1/Center", "no way there"},
        {"before the game starts the character may not move", false, "Reception/WaitingPoss/0", "may not move"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        SetUp();   // a fresh inn for every case
        if (c.startGame) StartGame();
        OpenOwnedArea();
        const Vector3 start = player->transform().position();
        JoystickPilot pilot(*player, *joystick);
        WallHit worst;
        EXPECT_EQ(Walk(pilot, At(c.target), 10, worst), PilotState::Failed);
        EXPECT_NE(pilot.Failure().find(c.mentions), std::string::npos) << pilot.Failure();
        EXPECT_NE(pilot.Failure().find("at ("), std::string::npos) << pilot.Failure();
        EXPECT_LE(pilot.Seconds(), 10.5f);
        EXPECT_FALSE(joystick->IsHeld()) << "a failed walk lets go of the stick";
        EXPECT_LE(HorizontalDistance(player->transform().position(), start), 0.01f) << "nothing moved the player";
    }
}

TEST_F(PilotScenario, InTheOwnedRoomTheStickFollowsTheRoomViewAndTheRoomCameraTakesOver) {
    StartGame();
    OpenOwnedArea();
    auto* overview = SceneNow().Find("Cameras/Overview")->GetComponent<CameraRig>();
    auto* room = SceneNow().Find("Cameras/Room")->GetComponent<CameraRig>();
    ASSERT_TRUE(overview && room);
    EXPECT_EQ(CameraRig::Active(), overview) << "the overview drives before any room";

    // room_1_1 is owned on a new game: its shell's door stands open.
    EXPECT_FALSE(SceneNow().Find("Building/Region1/Rooms/Shell1/HideWalls")->activeSelf());

    JoystickPilot pilot(*player, *joystick);
    WallHit worst;
    bool turnedView = false;
    auto state = pilot.Walk(At("Areas/area_1/room_1_1/Center"), 20, Time::fixedDeltaTime(), [&] {
        WallHit now = DeepestWall();
        if (now.depth > worst.depth) worst = now;
        turnedView = turnedView || player->viewSide != Halvane::Brumalo::Side::Ahead;
    });
    ASSERT_EQ(state, PilotState::Arrived) << pilot.Failure();
    EXPECT_TRUE(turnedView) << "the walk never entered the room view";
    EXPECT_TRUE(player->inRoom);
    EXPECT_EQ(CameraRig::Active(), room);
    EXPECT_LE(worst.depth, WallSlack) << "into " << worst.wall << " at (" << worst.at.x << ", " << worst.at.z << ")";
    std::printf("[ pilot    ] into room_1_1: %.2f s, planned %.2f m, walked %.2f m, %d plans\n", pilot.Seconds(),
                pilot.PlannedLength(), pilot.Walked(), pilot.Plans());
}

}  // namespace

TEST_F(PilotScenario, WithABathOwnedThePlayerFetchesTowelsFromTheStorageAndFillsTheBathsStack) {
    ASSERT_NO_FATAL_FAILURE(StartOwning({"onsen_1", Halvane::Brumalo::ObjectType::Onsen, 1, 1}));
    ASSERT_TRUE(SceneNow().Find("storage")->activeInHierarchy()) << "a bath switches the storage on";

    // Two guests have taken their towels.
    auto* stack = SceneNow().Find("Areas/area_1/onsen_1/TowelStack")->GetComponent<Halvane::Brumalo::RefillByAmount>();
    ASSERT_NE(stack, nullptr);
    stack->remainAmount = 4;
    stack->InitStackTowel();
    ASSERT_TRUE(stack->NeedRefill());
    auto* carried = player->GetComponent<Halvane::Brumalo::RefillCollector>();
    ASSERT_NE(carried, nullptr);

    JoystickPilot pilot(*player, *joystick);
    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, At("storage/TowelStand/CollectPos"), 30));
    // Standing at the stand, one towel after another lands on the stack until it is full.
    for (int i = 0; i < 600 && carried->CollectedTotal() < carried->maxTarget; ++i) Frames(1);
    EXPECT_EQ(carried->CollectedTotal(), carried->maxTarget);

    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, At("Areas/area_1/onsen_1/TowelStack/RefillPos"), 40));
    Seconds(1.5f);
    EXPECT_EQ(stack->RemainAmount(), 6) << "both missing towels delivered";
    EXPECT_FALSE(stack->NeedRefill());
    EXPECT_FALSE(stack->refillCollider->enabled()) << "a full stack closes its delivery volume";
    EXPECT_EQ(carried->CollectedTotal(), carried->maxTarget - 2) << "the rest stays carried";
    std::printf("[ pilot    ] towels from the storage to onsen_1: %.2f s, walked %.2f m\n", pilot.Seconds(), pilot.Walked());
}

// The wall sensors reach farther than the mesh keeps the path from walls: leaving a room from
// beside its door frame, a corner taken too early would press the sensor onto the frame's end.
TEST_F(PilotScenario, FromBesideADoorFrameThePlayerTurnsAtTheCornerAndWalksOut) {
    ASSERT_NO_FATAL_FAILURE(StartOwning({"room_1_4", Halvane::Brumalo::ObjectType::Room, 1, 1}));
    ASSERT_FALSE(SceneNow().Find("Building/Region1/Rooms/Shell4/HideWalls")->activeSelf()) << "room_1_4's door is open";
    // Inside room_1_4, 0.1 m beside the end of its north door frame (x 1.5..1.7, z up to -1.3).
    player->transform().SetPosition({2.05f, 0, -1.2f});
    Frames(2);
    JoystickPilot pilot(*player, *joystick);
    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, At("Reception/WaitingPoss/0"), 20));
}

TEST_F(PilotScenario, SteppingOntoTheDesksCashPilePaysItsFeesIntoTheSavedCashOnce) {
    StartGame();
    SceneObject* pileObject = SceneNow().Find("Reception/CashPile");
    ASSERT_NE(pileObject, nullptr);
    auto* pile = pileObject->GetComponent<Halvane::Brumalo::SortMoneyInContainer>();
    ASSERT_NE(pile, nullptr);
    // Three check-in fees, paid as the desk pays: a cash object at the head of the line, sorted onto the pile.
    for (int i = 0; i < 3; ++i) {
        auto* cash = SceneFile::InstantiateTemplate("Templates/Cash", &pileObject->transform(), At("Reception/WaitingPoss/0"), {});
        ASSERT_NE(cash, nullptr);
        auto* money = cash->GetComponent<Halvane::Brumalo::CashObject>();
        ASSERT_NE(money, nullptr);
        money->SetValue(40);
        pile->Sort(cash, money);
    }
    Seconds(1);
    const uint64_t before = Tesk::UserData::CurrentCash();

    const Vector3 onThePile = pileObject->GetComponent<BoxCollider>()->WorldVolume().center;
    JoystickPilot pilot(*player, *joystick);
    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, Vector3(onThePile.x, 0, onThePile.z), 20));
    Seconds(2);
    EXPECT_EQ(Tesk::UserData::CurrentCash(), before + 120);
    auto* shown = SceneNow().Find("UI/SafeArea/Ingame/Cash/Amount")->GetComponent<ui::Label>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, std::to_string(before + 120)) << "the cash at the top of the screen counted up";
    EXPECT_EQ(pile->cashTotal, 0u);
    EXPECT_EQ(pileObject->transform().childCount(), 0) << "the pictures flew to the player and were picked up";

    // Off the pile and on again: nothing more to take.
    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, At("Reception/WaitingPoss/0"), 20));
    ASSERT_NO_FATAL_FAILURE(WalkTo(pilot, Vector3(onThePile.x, 0, onThePile.z), 20));
    Seconds(1);
    EXPECT_EQ(Tesk::UserData::CurrentCash(), before + 120);
}


TEST_F(PilotScenario, WhicheverWayThePlayerWalksOverTheLawnTheFenceAroundTheGroundsStopsIt) {
    struct Case {
        const char* what;
        float h, v;                 // the stick, held
        float Vector3::*axis;       // the coordinate that runs into the fence
        const char* fence;          // under Building/Fence
    };
    const Case cases[] = {
        {"north", 0, 1, &Vector3::z, "North"},
        {"south", 0, -1, &Vector3::z, "South"},
        {"east", 1, 0, &Vector3::x, "East"},
        {"west", -1, 0, &Vector3::x, "West"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        SetUp();   // a fresh inn for every case
        StartGame();
        // On the lawn east of the restaurant, south of the reception: nothing stands in the way.
        player->transform().SetPosition({30, 0, -27});
        SceneObject* fence = SceneNow().Find(std::string("Building/Fence/") + c.fence);
        ASSERT_NE(fence, nullptr);
        const float line = fence->transform().position().*c.axis;
        const float toward = c.h + c.v;   // +1 or -1 along the axis
        for (int i = 0; i < 26 * 50; ++i) {
            joystick->SetInput(c.h, c.v);
            World().Step(Time::fixedDeltaTime());
        }
        joystick->Release();
        const float reached = player->transform().position().*c.axis;
        EXPECT_LT((line - reached) * toward, 1.0f) << "stopped short of the fence at " << reached;
        EXPECT_GT((line - reached) * toward, 0.0f) << "walked through the fence to " << reached;
    }
}
