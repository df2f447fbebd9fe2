#include <string>

#include "TestWorld.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

class PhysicsMotion : public TestWorld {
protected:
    // A solid box without a body.
    SceneObject* Wall(Vector3 at, Vector3 size, float yawDegrees = 0) {
        auto* o = Make("wall");
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalEulerAngles({0, yawDegrees, 0});
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // A walking guest: an upright capsule of radius 0.3 on a dynamic body.
    Body* Walker(Vector3 at, Vector3 velocity) {
        auto* o = Make("walker");
        o->transform().SetLocalPosition(at);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->radius = 0.3f;
        c->height = 1.8f;
        auto* b = o->AddComponent<Body>();
        b->velocity = velocity;
        return b;
    }
    Vector3 At(Body* b) { return b->transform().position(); }
    void Run(float seconds) { World().StepSeconds(seconds, Time::fixedDeltaTime()); }
};

}  // namespace

TEST_F(PhysicsMotion, FreeBodyMovesByVelocityTimesFixedStep) {
    auto* b = Walker({0, 0.9f, 0}, {1, 0, -2});
    Run(0.5f);
    EXPECT_NEAR(At(b).x, 0.5f, 1e-4f);
    EXPECT_NEAR(At(b).z, -1.0f, 1e-4f);
}

TEST_F(PhysicsMotion, BodySlidesAlongAWallItRunsInto) {
    Wall({1, 1, 0}, {0.2f, 2, 20});
    auto* b = Walker({0, 0.9f, 0}, {2, 0, 2});
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 1 - 0.1f - 0.3f, 0.01f);   // against the wall's face
    EXPECT_NEAR(At(b).z, 2.0f, 0.01f);              // the along-wall part is kept
    EXPECT_NEAR(At(b).y, 0.9f, 1e-4f);
    EXPECT_EQ(b->velocity, Vector3(2, 0, 2));       // the driver's velocity is left alone
}

TEST_F(PhysicsMotion, BodyStopsInACorner) {
    Wall({1, 1, 0}, {0.2f, 2, 20});
    Wall({0, 1, 1}, {20, 2, 0.2f});
    auto* b = Walker({0, 0.9f, 0}, {3, 0, 2});
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 0.6f, 0.01f);
    EXPECT_NEAR(At(b).z, 0.6f, 0.01f);
}

TEST_F(PhysicsMotion, BodySlidesAlongARotatedWall) {
    // A wall at 45 degrees across the x axis deflects a body running along x toward +z.
    Wall({2, 1, 0}, {0.2f, 2, 20}, 45);
    auto* b = Walker({0, 0.9f, 0}, {2, 0, 0});
    Run(2.0f);
    // The wall's face is the line x - z = 2 - 0.1 * sqrt(2); the capsule's axis stays 0.3 off it.
    float offLine = (At(b).x - At(b).z - (2 - 0.1f * std::sqrt(2.0f))) / std::sqrt(2.0f);
    EXPECT_NEAR(offLine, -0.3f, 0.01f);
    EXPECT_GT(At(b).z, 0.5f);
}

namespace {

struct TunnelCase {
    const char* name;
    float speed;
    float crateWidth;  // 0 for a walker
    float yaw;         // of the body
    float wallYaw;     // of the wall, around its centre
};
void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class PhysicsTunnel : public PhysicsMotion, public ::testing::WithParamInterface<TunnelCase> {};

}  // namespace

TEST_P(PhysicsTunnel, FastBodyStaysOnItsSideOfAThinWall) {
    const auto& c = GetParam();
    auto* wall = Wall({2, 1, 0}, {0.2f, 2, 20}, c.wallYaw);
    // Signed distance of the body's centre from the wall's middle plane.
    auto side = [&](Body* body) {
        return Vector3::Dot(body->transform().position() - wall->transform().position(), wall->transform().right());
    };
    Body* b;
    if (c.crateWidth > 0) {
        auto* o = Make("crate");
        o->transform().SetLocalPosition({0, 0.5f, 0});
        o->transform().SetLocalEulerAngles({0, c.yaw, 0});
        o->AddComponent<BoxCollider>()->size = {c.crateWidth, 1, c.crateWidth};
        b = o->AddComponent<Body>();
        b->velocity = {c.speed, 0, 0};
    } else {
        b = Walker({0, 0.9f, 0}, {c.speed, 0, 0});
    }
    for (int i = 0; i < 50; ++i) {
        Run(Time::fixedDeltaTime());
        ASSERT_LT(side(b), 0.0f) << "after " << i + 1 << " steps";
    }
    EXPECT_GT(side(b), -0.45f);   // it did reach the wall
}

INSTANTIATE_TEST_SUITE_P(Speeds, PhysicsTunnel,
                         ::testing::Values(TunnelCase{"WalkerAt10", 10, 0, 0, 0},
                                           TunnelCase{"WalkerAt30", 30, 0, 0, 0},
                                           TunnelCase{"WalkerAt10IntoSlantedWall", 10, 0, 0, 20},
                                           TunnelCase{"CrateAt10", 10, 0.3f, 0, 0},
                                           TunnelCase{"ThinCrateAt10", 10, 0.1f, 0, 0},
                                           TunnelCase{"TurnedThinCrateAt10", 10, 0.1f, 45, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsMotion, KinematicBodyPassesThroughWalls) {
    Wall({1, 1, 0}, {0.2f, 2, 20});
    auto* b = Walker({0, 0.9f, 0}, {4, 0, 0});
    b->isKinematic = true;
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 4.0f, 1e-3f);
}

TEST_F(PhysicsMotion, TriggersDoNotStopBodies) {
    Wall({1, 1, 0}, {0.2f, 2, 20})->GetComponent<BoxCollider>()->isTrigger = true;
    auto* b = Walker({0, 0.9f, 0}, {4, 0, 0});
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 4.0f, 1e-3f);
}

TEST_F(PhysicsMotion, BodyMovesWithItsChildVolumesAndIsStoppedByThem) {
    // The body's own object has no volume; a child capsule offset ahead of it meets the wall.
    auto* root = Make("guest");
    auto* b = root->AddComponent<Body>();
    b->velocity = {3, 0, 0};
    auto* child = Make("feet", root);
    child->transform().SetLocalPosition({0.5f, 0.9f, 0});
    child->AddComponent<CapsuleCollider>()->radius = 0.3f;
    Wall({2, 1, 0}, {0.2f, 2, 20});
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 2 - 0.1f - 0.3f - 0.5f, 0.01f);
    EXPECT_NEAR(child->transform().position().x, 1.6f, 0.01f);
}

TEST_F(PhysicsMotion, BodyIsStoppedByAnotherBodysSolidVolume) {
    auto* parked = Walker({2, 0.9f, 0}, {0, 0, 0});
    auto* runner = Walker({0, 0.9f, 0}, {3, 0, 0});
    Run(1.0f);
    EXPECT_NEAR(At(runner).x, 2 - 0.6f, 0.01f);
    EXPECT_NEAR(At(parked).x, 2.0f, 1e-4f);   // bodies at rest are not pushed
}

TEST_F(PhysicsMotion, ScaledWallStopsWhereItsScaledFaceIs) {
    auto* w = Wall({2, 1, 0}, {0.1f, 1, 1});
    w->transform().SetLocalScale({4, 2, 20});   // 0.4 thick
    auto* b = Walker({0, 0.9f, 0}, {3, 0, 0});
    Run(1.0f);
    EXPECT_NEAR(At(b).x, 2 - 0.2f - 0.3f, 0.01f);
}
