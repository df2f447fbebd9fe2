/*
 * Walks a simulated player into and out of room volumes and checks the camera, stick direction,
 * view side and room events that result, then checks that billboards turn to match. The room
 * fixture adds an event log to PlayerWorld and builds a volume at a chosen depth below its holder.
 * The billboard fixture reuses both, and its tests either send room events straight to the bus or
 * walk the player in. Volumes are built before StartGame, and WalkIn follows once play has begun.
 */
#include <vector>

#include "engine/CameraRig.h"
#include "engine/CapsuleCollider.h"
#include "game/world/Billboard.h"
#include "game/player/PlayerTestSupport.h"
#include "game/facilities/Room.h"
#include "game/facilities/WC.h"
#include "tesk/EventDispatcher.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// Each axis's share of a unit stick turned by 45 degrees. Two of these squared add up to 1, so
// turning the stick leaves the walking speed unchanged.
constexpr float Diagonal = 0.70710678f;

// Records the room events in order: +1 entered a left-facing room, +2 a right-facing one, -1 left.
struct RoomEvents {
    std::vector<int> seen;
    void Entered(const EventDefine::OnEnterRoom& e) { seen.push_back(e.leftSideRoom ? 1 : 2); }
    void Left() { seen.push_back(-1); }
};

enum class Holder { Room, WC, Nothing };

class PlayerRoomView : public PlayerWorld {
protected:
    // The table test calls this again for each case on the same fixture object, so the log must be
    // emptied here. Left takes no argument, so its event type is spelled out, while the other is
    // deduced from Entered's parameter.
    void SetUp() override {
        PlayerWorld::SetUp();
        events = RoomEvents{};
        auto* bus = Tesk::EventDispatcher::Instance();
        bus->AddListener(&events, &RoomEvents::Entered);
        bus->AddListener<EventDefine::OnExitRoom>(&events, &RoomEvents::Left);
    }

    // A room volume ("In", 2 m wide, centred at z = 3) `levels` objects below its holder.
    SceneObject* RoomAhead(Holder holder, int levels, bool lookLeft) {
        SceneObject* top = Make("facility");
        top->transform().SetLocalPosition({0, 0, 3});
        if (holder == Holder::Room) top->AddComponent<Room>()->lookLeft = lookLeft;
        if (holder == Holder::WC) top->AddComponent<WC>()->lookLeft = lookLeft;
        SceneObject* parent = top;
        // Starts at 1 because the volume itself is the last level: 3 levels give
        // facility/part/part/in, 2 give facility/part/in.
        for (int i = 1; i < levels; ++i) parent = Make("part", parent);
        SceneObject* volume = Make("in", parent);
        volume->tag = Tags::In;
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        return volume;
    }

    // Walks straight up into the volume ahead and stops inside it.
    void WalkIn() {
        // At speed 2 this second covers about 2 m. The character's box reaches 0.3 m ahead, so it
        // meets the volume's near face at z = 2 after 1.7 m.
        stick->SetInput(0, 1);
        StepSeconds(1);
        stick->Release();
        Steps(1);
    }

    RoomEvents events;
};

class BillboardView : public PlayerRoomView {
protected:
    Billboard* MakeBillboard() {
        auto* o = Make("sign");
        return o->AddComponent<Billboard>();
    }
    // Compares whole rotations, so a wrong pitch or roll shows up as well as a wrong yaw. The
    // pitch of 50 is the one the room camera has.
    static float AngleTo(const Billboard* b, float yaw) {
        return Quaternion::Angle(b->transform().rotation(), Quaternion::Euler(50, yaw, 0));
    }
};

}  // namespace

TEST_F(PlayerRoomView, EnteringARoomTurnsTheViewToTheSideTheRoomFaces) {
    struct Case {
        const char* name;
        Holder holder;
        int levels;
        bool lookLeft;
        Side side;
    };
    // The depth is part of the rule: a Room counts three objects up and a WC two. At another depth
    // lookLeft is ignored and the view falls back to the right.
    const Case cases[] = {
        {"left-facing room three parents up", Holder::Room, 3, true, Side::Left},
        {"right-facing room three parents up", Holder::Room, 3, false, Side::Right},
        {"left-facing toilet block two parents up", Holder::WC, 2, true, Side::Left},
        {"right-facing toilet block two parents up", Holder::WC, 2, false, Side::Right},
        {"a room only two parents up is not the room", Holder::Room, 2, true, Side::Right},
        {"a toilet block three parents up is not the block", Holder::WC, 3, true, Side::Right},
        {"nothing above the volume", Holder::Nothing, 3, true, Side::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so each row needs a new engine and scene of its own.
        RestartEngine();
        SetUp();
        RoomAhead(c.holder, c.levels, c.lookLeft);
        StartGame();
        WalkIn();

        EXPECT_TRUE(player->inRoom);
        EXPECT_EQ(player->viewSide, c.side);
        const bool left = c.side == Side::Left;
        EXPECT_EQ(events.seen, std::vector<int>{left ? 1 : 2});
        ExpectNear(roomCam->offset, left ? Vector3{3.95f, 6.5f, -3.95f} : Vector3{-3.95f, 6.5f, -3.95f});
        ExpectNear(roomCam->rotation, left ? Vector3{50, -45, 0} : Vector3{50, 45, 0});
        EXPECT_TRUE(roomCam->enabled());
        EXPECT_FALSE(overviewCam->enabled());
        EXPECT_EQ(CameraRig::Active(), roomCam);

        stick->SetInput(0, 1);   // up on the stick follows the room camera
        Steps(1);
        // For a left-facing room, up on the stick becomes about (-1.414, 0, 1.414), still 2 m/s
        // long.
        ExpectNear(body->velocity, Vector3{left ? -Diagonal : Diagonal, 0, Diagonal} * 2);
    }
}

TEST_F(PlayerRoomView, LeavingTheRoomGivesBackTheOverviewAndTheStraightStick) {
    RoomAhead(Holder::Room, 3, true);
    StartGame();
    WalkIn();
    ASSERT_TRUE(player->inRoom);

    // Inside the room this pull still moves diagonally. The straight velocity checked below
    // appears after the exit, which 2 s of walking leaves ample time for.
    stick->SetInput(0, -1);
    StepSeconds(2);
    EXPECT_FALSE(player->inRoom);
    EXPECT_EQ(player->viewSide, Side::Ahead);
    EXPECT_EQ(events.seen, (std::vector<int>{1, -1}));
    EXPECT_TRUE(overviewCam->enabled());
    EXPECT_FALSE(roomCam->enabled());
    EXPECT_EQ(CameraRig::Active(), overviewCam);
    ExpectNear(body->velocity, {0, 0, -2});
}

// The scene's character has a body capsule and a wider reach box: in the doorway one is inside
// and the other not, and the view must not flick out and back in as they cross one by one.
TEST_F(PlayerRoomView, ACharacterOfTwoVolumesSwitchesTheViewOnceEachWay) {
    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1;
    RoomAhead(Holder::Room, 3, true);
    StartGame();
    WalkIn();
    ASSERT_TRUE(player->inRoom);
    // Back out slowly, in small steps through the doorway, and in again.
    for (float push : {-0.2f, 0.2f}) {
        stick->SetInput(0, push);
        StepSeconds(push < 0 ? 3.5f : 3);
    }
    // One entry from WalkIn, one exit, one entry again. Counting the box and the capsule
    // separately would add further entries, as their faces cross the doorway 0.1 m apart.
    EXPECT_EQ(events.seen, (std::vector<int>{1, -1, 1}));
}

TEST_F(PlayerRoomView, WallSensorsEnteringTheRoomVolumeDoNotCountAsTheCharacter) {
    RoomAhead(Holder::Room, 3, false);
    StartGame();
    stick->SetInput(0, 1);
    Steps(1);
    // Only the forward sensor reaches the volume: still outside.
    while (!player->forwardSide->gameObject().GetComponent<BoxCollider>()->Overlaps(
        *SceneNow().Find("facility/part/part/in")->GetComponent<BoxCollider>()))
        Steps(1);
    // The sensor's front is 0.6 m ahead of the character and the body box's 0.3 m, so the sensor
    // arrives 0.3 m early. A step covers 0.04 m, which keeps the body outside here.
    Steps(1);
    EXPECT_FALSE(player->inRoom);
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(BillboardView, TurnsWithTheRoomEvents) {
    Billboard* sign = MakeBillboard();
    EXPECT_LT(AngleTo(sign, 0), 0.1f);   // the player is outside when it is enabled

    // The third and fourth rows enter two rooms with no exit between them, so the sign must swing
    // from 45 to -45 directly. On exit rows leftSide is not used.
    struct Step {
        const char* name;
        bool enter, leftSide;
        float yaw;
    };
    const Step steps[] = {
        {"left-facing room", true, true, -45},
        {"outside", false, false, 0},
        {"right-facing room", true, false, 45},
        {"left-facing room straight after", true, true, -45},
        {"outside again", false, false, 0},
    };
    auto* bus = Tesk::EventDispatcher::Instance();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.enter) bus->Dispatch(EventDefine::OnEnterRoom{s.leftSide});
        else bus->Dispatch<EventDefine::OnExitRoom>();
        EXPECT_LT(AngleTo(sign, s.yaw), 0.1f);
    }
}

TEST_F(BillboardView, OneEnabledWhileThePlayerIsInARoomFacesTheRoomCameraAtOnce) {
    RoomAhead(Holder::Room, 3, true);
    Billboard* sign = MakeBillboard();
    sign->gameObject().SetActive(false);
    StartGame();
    WalkIn();
    // The walk is over by now and no step follows, so the angle must be right from the activation
    // itself, without waiting for another room event.
    sign->gameObject().SetActive(true);
    EXPECT_LT(AngleTo(sign, -45), 0.1f);

    Engine::Instance().Destroy(&sign->gameObject());
    // Lets a frame pass so that the destruction is carried out before the event is sent.
    Frames(1);
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnExitRoom>();   // a destroyed billboard no longer listens
}
