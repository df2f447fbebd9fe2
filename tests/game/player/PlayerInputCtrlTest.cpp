/*
 * Drives the player character with a simulated stick and checks velocity, position, facing,
 * animation state and dust after a counted number of physics steps. Movement needs the game to be
 * started first, and the stick's input takes effect in the steps that follow it. A ride changes
 * the speed factor and runs a clock beside the player's own countdown. Four side sensors report
 * walls, and the movement drops the parts of the velocity that push into them. Tables of cases
 * restart the engine and run SetUp again, so that no case inherits the state of the one before.
 */
#include <cmath>

#include "game/player/PlayerTestSupport.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// Sine and cosine of 45 degrees: the length of each part of a unit direction turned half way
// between two axes.
constexpr float Diagonal = 0.70710678f;

// Three names for the same world, which group the tests in the report by walking, riding and
// walls.
class PlayerMovement : public PlayerWorld {};
class PlayerTransport : public PlayerWorld {};
class PlayerWalls : public PlayerWorld {};

}  // namespace

TEST_F(PlayerMovement, StandsStillUntilPlayBegins) {
    stick->SetInput(1, 0);
    Steps(10);
    ExpectNear(body->velocity, Vector3::Zero());
    ExpectNear(Position(), Vector3::Zero());
    EXPECT_EQ(dust->transform().parent(), nullptr);   // left in the world at start

    // Starts play through the event itself. The stick has been held to the right all along, so no
    // new input is needed for the character to set off.
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    StepSeconds(1);
    EXPECT_TRUE(player->Moveable());
    EXPECT_TRUE(player->Running());
    EXPECT_NEAR(Position().x, 2, 0.05f);   // 2 m/s at speed factor 1
}

TEST_F(PlayerMovement, VelocityIsTheStickMappedByTheViewTimesSpeedTimesHundredTimesStep) {
    struct Case {
        const char* name;
        Side view;
        float h, v;
        float moveSpeed;
        Vector3 direction;
    };
    const Case cases[] = {
        {"ahead, right", Side::Ahead, 1, 0, 1, {1, 0, 0}},
        {"ahead, up", Side::Ahead, 0, 1, 1, {0, 0, 1}},
        {"ahead, half back", Side::Ahead, 0, -0.5f, 1, {0, 0, -0.5f}},
        {"ahead, faster character", Side::Ahead, 0, 1, 2.5f, {0, 0, 1}},
        {"left room, up turns by -45", Side::Left, 0, 1, 1, {-Diagonal, 0, Diagonal}},
        {"left room, right turns by -45", Side::Left, 1, 0, 1, {Diagonal, 0, Diagonal}},
        {"right room, up turns by +45", Side::Right, 0, 1, 1, {Diagonal, 0, Diagonal}},
        {"right room, left turns by +45", Side::Right, -1, 0, 1, {-Diagonal, 0, Diagonal}},
    };
    // Fifty steps make a second, so a step is 0.02 s and speed factor 1 gives 1 * 100 * 0.02 = 2
    // m/s; factor 2.5 gives 5. In a left room, stick up (0, 1) is turned by -45 degrees and
    // becomes (-0.707, 0, 0.707).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        player->moveSpeed = c.moveSpeed;
        StartGame();
        player->viewSide = c.view;
        stick->SetInput(c.h, c.v);
        Steps(1);
        ExpectNear(player->direction, c.direction);
        ExpectNear(body->velocity, c.direction * (c.moveSpeed * 100 * Step));
        // Yaw is measured from +z towards +x, hence x before z: walking right gives 90 and walking
        // back 180. Comparing rotations by the angle between them avoids trouble where 180 and
        // -180 mean the same facing.
        const float yaw = std::atan2(c.direction.x, c.direction.z) * Rad2Deg;
        EXPECT_LT(Quaternion::Angle(model->transform().rotation(), Quaternion::Euler(0, yaw, 0)), 0.1f);

        // Measured after the first step, so that the fifty steps run at a velocity that is already
        // set.
        const Vector3 before = Position();
        Steps(50);
        ExpectNear(Position() - before, c.direction * (c.moveSpeed * 2), 1e-3f);   // one second
    }
}

TEST_F(PlayerMovement, AnimationFollowsWalkingCarryingAndRiding) {
    struct Case {
        bool moving, carrying, riding;
        const char* state;
    };
    // Carrying outranks riding: a rider with a load shows Grab, moving or not. GoGrab needs a load
    // and walking on foot, and StandOnTransport ignores whether the ride moves.
    const Case cases[] = {
        {true, false, false, "Running"},      {true, true, false, "GoGrab"},
        {true, false, true, "StandOnTransport"}, {true, true, true, "Grab"},
        {false, false, false, "Idle"},        {false, true, false, "Grab"},
        {false, false, true, "StandOnTransport"}, {false, true, true, "Grab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moving " << c.moving << ", carrying " << c.carrying << ", riding "
                                        << c.riding);
        RestartEngine();
        SetUp();
        StartGame();
        if (c.carrying) Carry();
        if (c.riding) player->SpeedUp(0.5f, 1);
        if (c.moving) stick->SetInput(0, 1);
        Steps(2);
        EXPECT_EQ(State(), c.state);
    }
}

TEST_F(PlayerMovement, ReleasingTheStickStopsTheCharacterAndItStands) {
    StartGame();
    stick->SetInput(0.3f, -0.8f);
    Steps(5);
    EXPECT_TRUE(player->IsMoving());
    stick->Release();
    Steps(1);
    EXPECT_FALSE(player->IsMoving());
    ExpectNear(body->velocity, Vector3::Zero());
    EXPECT_EQ(State(), "Idle");
    const Vector3 stopped = Position();
    Steps(20);
    ExpectNear(Position(), stopped);

    Carry();
    Steps(1);
    EXPECT_EQ(State(), "Grab");
}

// The stick stays pushed throughout. The block must hold against that input, and setting the flag
// again resumes the walk without a new push: 25 steps are 0.5 s, or 1 m.
TEST_F(PlayerMovement, ClearingMoveableStopsAtOnceAndKeepsItStillUntilSetAgain) {
    StartGame();
    stick->SetInput(1, 0);
    Steps(10);
    player->SetMoveable(false);
    EXPECT_FALSE(player->IsMoving());
    ExpectNear(body->velocity, Vector3::Zero());   // no physics step needed

    const Vector3 frozen = Position();
    Steps(25);
    ExpectNear(Position(), frozen);

    player->SetMoveable(true);
    Steps(25);
    EXPECT_NEAR(Position().x - frozen.x, 1, 0.05f);
}

TEST_F(PlayerMovement, WalkingPuffsDustWhereTheCharacterIsAndStandingHidesIt) {
    StartGame();
    stick->SetInput(1, 0);
    // 39 steps are 0.78 s and 42 are 0.84 s, on either side of the 0.8 s limit. The character
    // covers 0.04 m per step, so the tolerance of 0.1 below allows for the steps taken since the
    // puff.
    Steps(39);   // not yet past 0.8 s of walking
    EXPECT_FALSE(dust->activeSelf());
    Steps(3);
    ASSERT_TRUE(dust->activeSelf());
    const Vector3 puffAt = dust->transform().position();
    EXPECT_NEAR(puffAt.x, Position().x, 0.1f);

    // Stopping this way lets the puff last out its time, unlike releasing the stick, which hides
    // it in the next step.
    player->SetMoveable(false);   // no further puffs
    Steps(10);
    EXPECT_TRUE(dust->activeSelf());
    ExpectNear(dust->transform().position(), puffAt);   // stays where it was placed
    Steps(35);   // 0.8 s after the puff
    EXPECT_FALSE(dust->activeSelf());

    player->SetMoveable(true);
    Steps(42);
    ASSERT_TRUE(dust->activeSelf());
    stick->Release();
    Steps(1);
    EXPECT_FALSE(dust->activeSelf());   // at once
}

TEST_F(PlayerMovement, InteractionVolumeSwitchesOnAndOff) {
    auto* box = character->GetComponent<BoxCollider>();
    player->DisableInteract();
    EXPECT_FALSE(box->enabled());
    player->EnableInteract();
    EXPECT_TRUE(box->enabled());
}

TEST_F(PlayerTransport, RidesOneAndAHalfTimesFasterForAMinuteThenRunsAgain) {
    StartGame();
    stick->SetInput(0, 1);
    // The first argument is the share of speed added, 1 + 0.5 = 1.5, and the second the minutes, 1
    // for 60 s on the clock. The velocity becomes 1.5 * 100 * 0.02 = 3.
    player->SpeedUp(0.5f, 1);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1.5f);
    EXPECT_TRUE(transport->activeSelf());
    EXPECT_TRUE(clock->gameObject().activeSelf()) << "the ride's clock shows";
    EXPECT_FLOAT_EQ(clock->usingTime, 60);
    Steps(1);
    ExpectNear(body->velocity, {0, 0, 3});
    EXPECT_EQ(State(), "StandOnTransport");

    // With the step above this makes 59.52 s, just short of the end; one more second passes it.
    StepSeconds(59.5f);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1.5f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1);
    EXPECT_FALSE(transport->activeSelf());
    Steps(1);
    EXPECT_EQ(State(), "Running");
    ExpectNear(body->velocity, {0, 0, 2});
}

TEST_F(PlayerTransport, ASecondBoosterAddsTimeWithoutStackingSpeedOrCountdowns) {
    StartGame();
    player->SpeedUp(0.5f, 1);
    StepSeconds(30);
    player->SpeedUp(0.5f, 1);
    // 30 s are left of the first ride and the second adds 60, which makes 90. The clock's total
    // counts both rides in full, 120, while the speed stays at 1.5.
    EXPECT_NEAR(player->usingRemainTime, 90, 0.1f);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(clock->usingTime, 120) << "the clock's total grows by the second ride";
    EXPECT_NEAR(clock->remainTime, 90, 0.1f);

    // Two countdowns running at once would take off 60 s here and leave 30.
    StepSeconds(30);
    EXPECT_NEAR(clock->remainTime, 60, 0.1f) << "one count-down, at the pace of the player's";
    EXPECT_NEAR(player->usingRemainTime, 60, 0.1f);   // one countdown, at the pace of the clock
    StepSeconds(59.5f);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1.5f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(player->moveSpeed, 1);
    EXPECT_FALSE(transport->activeSelf());
    EXPECT_FALSE(clock->gameObject().activeSelf()) << "the clock goes with the ride";
    EXPECT_EQ(clock->usingTime, 0);
}

TEST_F(PlayerTransport, TheTransportTurnsWithTheCharacter) {
    StartGame();
    // Full extra speed for half a minute: the factor goes from 1 to 2.
    player->SpeedUp(1, 0.5f);
    stick->SetInput(-1, 0);
    Steps(1);
    EXPECT_FLOAT_EQ(player->moveSpeed, 2);
    EXPECT_LT(Quaternion::Angle(transport->transform().rotation(), Quaternion::Euler(0, -90, 0)), 0.1f);
}

TEST_F(PlayerWalls, TouchingSensorsDropThePartOfTheMotionThatPushesIntoTheirWalls) {
    struct Case {
        const char* name;
        bool right, left, forward, back;
        float h, v;
        Vector3 velocity;
    };
    const float d = Diagonal * 2;
    // A right wall removes motion towards +x, a left wall towards -x, and forward and back do the
    // same along z. The remaining part keeps its size: walking (0.707, 0.707) along a right wall
    // leaves z at 0.707 * 2 = 1.414.
    const Case cases[] = {
        {"right wall, walking right and up keeps the forward part", true, false, false, false, Diagonal, Diagonal,
         {0, 0, d}},
        {"right wall, walking away is not reduced", true, false, false, false, -1, 0, {-2, 0, 0}},
        {"left wall, walking left", false, true, false, false, -Diagonal, Diagonal, {0, 0, d}},
        {"forward wall, walking up and right", false, false, true, false, Diagonal, Diagonal, {d, 0, 0}},
        {"back wall, walking down", false, false, false, true, 0, -1, {0, 0, 0}},
        {"back wall, walking up", false, false, false, true, 0, 1, {0, 0, 2}},
        {"corner right and forward, walking into it", true, false, true, false, Diagonal, Diagonal, {0, 0, 0}},
        {"corner right and forward, walking left along it", true, false, true, false, -Diagonal, Diagonal,
         {-d, 0, 0}},
        {"corner left and back, walking into it", false, true, false, true, -Diagonal, -Diagonal, {0, 0, 0}},
        {"corridor left and right, walking up", true, true, false, false, 0, 1, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUp();
        if (c.right) Wall("right wall", {0.7f, 0, 0}, {0.4f, 2, 0.4f});
        if (c.left) Wall("left wall", {-0.7f, 0, 0}, {0.4f, 2, 0.4f});
        if (c.forward) Wall("forward wall", {0, 0, 0.7f}, {0.4f, 2, 0.4f});
        if (c.back) Wall("back wall", {0, 0, -0.7f}, {0.4f, 2, 0.4f});
        StartGame();
        // A step with the stick at rest lets the sensors register the walls before there is any
        // motion to reduce.
        Steps(1);
        EXPECT_EQ(player->rightSide->isColliding, c.right);
        EXPECT_EQ(player->leftSide->isColliding, c.left);
        EXPECT_EQ(player->forwardSide->isColliding, c.forward);
        EXPECT_EQ(player->backSide->isColliding, c.back);

        stick->SetInput(c.h, c.v);
        Steps(1);
        ExpectNear(body->velocity, c.velocity);
    }
}

TEST_F(PlayerWalls, InACornerTheCharacterGoesThroughNeitherWall) {
    Wall("east", {1, 0, 0}, {0.2f, 2, 10});
    Wall("north", {0, 0, 1}, {10, 2, 0.2f});
    StartGame();
    stick->SetInput(1, 1);
    StepSeconds(3);
    // The walls are 0.2 thick and centred at 1, so their near faces are at 0.9. A sensor must
    // overlap a wall to report it, so the limit is the wall's middle and not its face.
    EXPECT_LT(Position().x + SensorReach, 1.0f);
    EXPECT_LT(Position().z + SensorReach, 1.0f);
    EXPECT_TRUE(player->rightSide->isColliding);
    EXPECT_TRUE(player->forwardSide->isColliding);

    stick->SetInput(-1, 0);   // away again, unhindered
    StepSeconds(1);
    EXPECT_LT(Position().x, -1);
    EXPECT_FALSE(player->rightSide->isColliding);
}

// The sensor keeps one target, the wall touched last, but has to know about the others as well.
// Play is not started here: the sensors work without it.
TEST_F(PlayerWalls, ASensorKeepsTouchingWhileAnyWallItTouchedStillOverlapsIt) {
    CollisionSide* side = player->rightSide.Get();
    SceneObject* first = Wall("first", {0.6f, 0, 0}, {0.2f, 2, 0.2f});
    Steps(1);
    SceneObject* second = Wall("second", {0.45f, 0, 0}, {0.2f, 2, 0.2f});
    Steps(1);
    EXPECT_TRUE(side->isColliding);
    EXPECT_EQ(side->target.Get(), second);

    first->transform().SetPosition({5, 0, 0});   // leaves a wall other than the remembered one
    Steps(1);
    EXPECT_TRUE(side->isColliding);
    EXPECT_EQ(side->target.Get(), second);

    first->transform().SetPosition({0.6f, 0, 0});
    Steps(1);
    // When the remembered wall leaves, the target falls back to a wall that still overlaps, and
    // the sensor goes on colliding.
    second->transform().SetPosition({5, 0, 0});   // leaves the remembered one while the first still overlaps
    Steps(1);
    EXPECT_TRUE(side->isColliding);
    EXPECT_EQ(side->target.Get(), first);

    // Destroying a wall must count as leaving it; otherwise the sensor would go on blocking
    // against an object that is gone.
    engine::Destroy(first);
    Steps(1);
    EXPECT_FALSE(side->isColliding);
    EXPECT_EQ(side->target.Get(), nullptr);
}

TEST_F(PlayerWalls, VolumesNotTaggedWallAreNoWalls) {
    auto* rug = Wall("rug", {0.6f, 0, 0}, {0.4f, 2, 0.4f});
    // Retagged before the first step, so the sensor never meets it as a wall. It stands within
    // reach of the right sensor, yet the character keeps its full 2 m/s.
    rug->tag = "Untagged";
    StartGame();
    stick->SetInput(1, 0);
    Steps(1);
    EXPECT_FALSE(player->rightSide->isColliding);
    ExpectNear(body->velocity, {2, 0, 0});
}
