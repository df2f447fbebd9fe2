/*
 * Checks the overlap tests for box and capsule volumes from three sides. First, colliders are
 * posed through scene objects and a small probe box asks whether they reach a point, which covers
 * rotation, scale, centre and parent. Then Intersect is given pairs of volumes whose depth and
 * normal were worked out by hand. Last, random volumes are compared with slow brute-force
 * measures, and each reported contact must separate its pair when followed. Contact normals point
 * from the first volume towards the second throughout.
 */
#include <random>
#include <string>

#include "TestWorld.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/PhysicsGeometry.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// A 0.1 m probe box at `at`, to ask whether a volume reaches a point.
class PhysicsGeometry : public TestWorld {
protected:
    // The probe reaches 0.05 to each side of its centre, so a volume counts as reaching a point up
    // to that far outside its surface. The cases keep clear of this margin: at x = 0.6 the probe
    // begins at 0.55, past the unit box's face at 0.5. Each call leaves its probe object in the
    // world, which does no harm because only the two given colliders are compared.
    bool Reaches(const Collider& volume, Vector3 at) {
        auto* o = Make("probe");
        o->transform().SetLocalPosition(at);
        auto* probe = o->AddComponent<BoxCollider>();
        probe->size = {0.1f, 0.1f, 0.1f};
        bool hit = volume.Overlaps(*probe);
        EXPECT_EQ(probe->Overlaps(volume), hit) << "the test is not symmetric";
        return hit;
    }
};

struct BoxCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* name;
    // Angles are in degrees. The centre is given in the object's own space, so scale and then
    // rotation act on it as well.
    Vector3 euler, scale, center;
    Vector3 probe;
    bool reaches;
};
// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class PhysicsBoxPose : public PhysicsGeometry, public ::testing::WithParamInterface<BoxCase> {};

}  // namespace

// The collider's size is left at its default, and the expected results rest on that being 1 along
// each side.
TEST_P(PhysicsBoxPose, UnitBoxFollowsItsObjectsRotationAndScale) {
    const auto& c = GetParam();
    auto* o = Make("box");
    o->transform().SetLocalEulerAngles(c.euler);
    o->transform().SetLocalScale(c.scale);
    auto* box = o->AddComponent<BoxCollider>();
    box->center = c.center;
    EXPECT_EQ(Reaches(*box, c.probe), c.reaches);
}

// A box turned by 45 degrees has its corner at 0.707 on x, so the probe at 0.65 hits, while (0.45,
// 0, 0.45) lies 0.64 out along the box's own axis, past the face at 0.5. For the moved centre, (1,
// 0, 0) scaled by 2 and turned by 90 degrees becomes (0, 0, -2); the box then spans z from -3 to
// -1, which holds -2.9 but not 0.5. Scaled by -2 on x, the centre 0.5 goes to -1 and the box spans
// -2 to 0.
INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsBoxPose,
    ::testing::Values(BoxCase{"PlainInside", {}, {1, 1, 1}, {}, {0.45f, 0, 0}, true},
                      BoxCase{"PlainOutside", {}, {1, 1, 1}, {}, {0.6f, 0, 0}, false},
                      BoxCase{"PlainCornerRegion", {}, {1, 1, 1}, {}, {0.45f, 0, 0.45f}, true},
                      BoxCase{"TurnedReachesAlongItsDiagonal", {0, 45, 0}, {1, 1, 1}, {}, {0.65f, 0, 0}, true},
                      BoxCase{"TurnedMissesWhereItsCornerWas", {0, 45, 0}, {1, 1, 1}, {}, {0.45f, 0, 0.45f}, false},
                      BoxCase{"TiltedOnTwoAxes", {45, 45, 0}, {1, 1, 1}, {}, {0, 0.65f, 0}, true},
                      BoxCase{"StretchedAlongX", {}, {3, 1, 1}, {}, {1.4f, 0, 0}, true},
                      BoxCase{"StretchedStaysThin", {}, {3, 1, 1}, {}, {0, 0.6f, 0}, false},
                      BoxCase{"StretchedThenTurned", {0, 90, 0}, {3, 1, 1}, {}, {0, 0, 1.4f}, true},
                      BoxCase{"StretchedThenTurnedLeavesX", {0, 90, 0}, {3, 1, 1}, {}, {1.4f, 0, 0}, false},
                      BoxCase{"CenterIsScaledAndTurned", {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, -2.9f}, true},
                      BoxCase{"CenterMovesTheBoxAway", {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {0, 0, 0.5f}, false},
                      BoxCase{"MirroredByNegativeScale", {}, {-2, 1, 1}, {0.5f, 0, 0}, {-1.4f, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsGeometry, ParentPoseCarriesToChildVolumes) {
    auto* parent = Make("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    auto* child = Make("child", parent);
    child->transform().SetLocalPosition({1, 0, 0});   // (0, 0, -2) in the world
    auto* box = child->AddComponent<BoxCollider>();
    // The parent's scale doubles the child's box to half a side of 1, so around z = -2 it spans -3
    // to -1. This probe is just inside the far face, and the next one, starting at -0.95, is just
    // past the near face.
    EXPECT_TRUE(Reaches(*box, {0, 0, -2.9f}));
    EXPECT_FALSE(Reaches(*box, {0, 0, -0.9f}));
    // The child would be here if the parent's scale applied but its rotation did not.
    EXPECT_FALSE(Reaches(*box, {2, 0, 0}));
}

namespace {

struct CapsuleCase {
    const char* name;
    // The axis the capsule lies along: 0 for x, 1 for y, 2 for z.
    int direction;
    // The full length from tip to tip, round ends included. Below twice the radius the capsule is
    // a sphere.
    float height;
    Vector3 euler, scale;
    Vector3 probe;
    bool reaches;
};
void PrintTo(const CapsuleCase& c, std::ostream* os) { *os << c.name; }

class PhysicsCapsulePose : public PhysicsGeometry, public ::testing::WithParamInterface<CapsuleCase> {};

}  // namespace

TEST_P(PhysicsCapsulePose, CapsuleOfRadiusQuarterFollowsItsAxisAndScale) {
    const auto& c = GetParam();
    auto* o = Make("capsule");
    o->transform().SetLocalEulerAngles(c.euler);
    o->transform().SetLocalScale(c.scale);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = c.height;
    capsule->direction = c.direction;
    EXPECT_EQ(Reaches(*capsule, c.probe), c.reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsCapsulePose,
    ::testing::Values(CapsuleCase{"UprightNearItsTip", 1, 2, {}, {1, 1, 1}, {0, 0.9f, 0}, true},
                      CapsuleCase{"UprightPastItsTip", 1, 2, {}, {1, 1, 1}, {0, 1.1f, 0}, false},
                      CapsuleCase{"UprightRoundedAtTheTipCorner", 1, 2, {}, {1, 1, 1}, {0.3f, 1.0f, 0}, false},
                      CapsuleCase{"UprightBesideItsMiddle", 1, 2, {}, {1, 1, 1}, {0.25f, 0, 0}, true},
                      CapsuleCase{"AlongX", 0, 2, {}, {1, 1, 1}, {0.9f, 0, 0}, true},
                      CapsuleCase{"AlongXIsShortInY", 0, 2, {}, {1, 1, 1}, {0, 0.9f, 0}, false},
                      CapsuleCase{"AlongZ", 2, 2, {}, {1, 1, 1}, {0, 0, -0.9f}, true},
                      CapsuleCase{"ScaleStretchesTheHeight", 1, 2, {}, {1, 2, 1}, {0, 1.9f, 0}, true},
                      CapsuleCase{"ScaleAlongTheAxisKeepsTheRadius", 1, 2, {}, {1, 2, 1}, {0.35f, 0, 0}, false},
                      CapsuleCase{"RadiusTakesTheLargerOtherScale", 1, 2, {}, {3, 1, 1}, {0, 0, 0.65f}, true},
                      CapsuleCase{"RolledOntoItsSide", 1, 2, {0, 0, 90}, {1, 1, 1}, {-0.9f, 0, 0}, true},
                      CapsuleCase{"RolledLeavesUp", 1, 2, {0, 0, 90}, {1, 1, 1}, {0, 0.9f, 0}, false},
                      CapsuleCase{"ShortOneIsASphere", 1, 0.2f, {}, {1, 1, 1}, {0, 0.25f, 0}, true},
                      CapsuleCase{"ShortOneEndsAtItsRadius", 1, 0.2f, {}, {1, 1, 1}, {0, 0.35f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct ContactCase {
    const char* name;
    Volume a, b;
    float depth;
    // Points from a towards b: moving a by depth against it, or b by depth along it, parts the
    // two.
    Vector3 normal;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

// Volumes are plain values here, so these cases need no world or scene objects.
class PhysicsContact : public ::testing::TestWithParam<ContactCase> {};

Volume UnitBox(Vector3 at) { return Volume::Box(at, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}); }
// The half segment leaves out the round ends: 0.5 with a radius of 0.3 makes a capsule that
// reaches 0.8 up and down from its middle.
Volume Upright(Vector3 at, float halfSegment, float radius) {
    return Volume::Capsule(at - Vector3{0, halfSegment, 0}, at + Vector3{0, halfSegment, 0}, radius);
}

}  // namespace

TEST_P(PhysicsContact, DepthAndNormalGiveTheShortestWayOut) {
    const auto& c = GetParam();
    VolumeContact got = Intersect(c.a, c.b);
    // Stops here on a miss, since depth and normal mean nothing without a hit.
    ASSERT_TRUE(got.hit);
    EXPECT_NEAR(got.depth, c.depth, 1e-4f);
    EXPECT_NEAR(got.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(got.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(got.normal.z, c.normal.z, 1e-4f);
    // Swapped, the same way out the other way round.
    VolumeContact back = Intersect(c.b, c.a);
    ASSERT_TRUE(back.hit);
    EXPECT_NEAR(back.depth, c.depth, 1e-4f);
    // Both normals have length 1, so a dot product of -1 means that they are exactly opposite.
    EXPECT_NEAR(Vector3::Dot(back.normal, c.normal), -1.0f, 1e-4f);
}

// Boxes 0.9 apart in y overlap by 0.5 + 0.5 - 0.9 = 0.1, much less than the 0.9 in x, so y is the
// way out. The upright capsule's core ends at 1.1 - 0.5 = 0.6, which is 0.1 above the box, leaving
// 0.3 - 0.1 = 0.2. With the core inside the box the way out is to the nearest face plus the
// radius: 0.5 - 0.4 + 0.05 = 0.15. Two capsules give the sum of their radii less the distance of
// their cores: 0.3 + 0.3 - 0.5 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsContact,
    ::testing::Values(ContactCase{"BoxOnBox", UnitBox({0, 0, 0}), UnitBox({0.1f, 0.9f, 0}), 0.1f, {0, 1, 0}},
                      ContactCase{"TurnedBoxCornerIntoFace",
                                  Volume::Box({0, 0, 0}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}),
                                  UnitBox({1.1f, 0, 0}), 0.5f * std::sqrt(2.0f) + 0.5f - 1.1f, {1, 0, 0}},
                      ContactCase{"CapsuleEndOnBoxTop", Upright({0, 1.1f, 0}, 0.5f, 0.3f), UnitBox({0, 0, 0}), 0.2f,
                                  {0, -1, 0}},
                      ContactCase{"CapsuleSideOnBoxEdge", Upright({0.7f, 0, 0.7f}, 0.5f, 0.3f), UnitBox({0, 0, 0}),
                                  0.3f - 0.2f * std::sqrt(2.0f), {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
                      ContactCase{"CapsuleCoreInsideBox", Upright({0.4f, 0, 0}, 0.1f, 0.05f), UnitBox({0, 0, 0}),
                                  0.15f, {-1, 0, 0}},
                      ContactCase{"ParallelCapsules", Upright({0, 0, 0}, 0.5f, 0.3f), Upright({0.5f, 0.2f, 0}, 0.5f, 0.3f),
                                  0.1f, {1, 0, 0}},
                      ContactCase{"CrossedCapsules", Upright({0, 0, 0}, 0.5f, 0.3f),
                                  Volume::Capsule({-1, 0.2f, 0.4f}, {1, 0.2f, 0.4f}, 0.2f), 0.1f, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Random volumes checked against brute force; only clear-cut cases count.
class PhysicsNarrowPhase : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts from this seed and a case
    // number in a failure message can be found again. Another compiler or standard library may
    // draw other volumes from the same seed.
    std::mt19937 rng{20240611};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector3 Point(float r) { return {Uniform(-r, r), Uniform(-r, r), Uniform(-r, r)}; }
    Volume RandomBox(bool alongWorld = false) {
        const Quaternion turn = alongWorld ? Quaternion::Identity() : Quaternion::Euler(Point(180));
        // Centres within 0.8 of the origin per axis and half sides of 0.1 to 0.7 are meant to give
        // both hits and misses, which the tests check at their end.
        return Volume::Box(Point(0.8f), turn, {Uniform(0.1f, 0.7f), Uniform(0.1f, 0.7f), Uniform(0.1f, 0.7f)});
    }
    Volume RandomCapsule() {
        Vector3 c = Point(0.8f);
        return Volume::Capsule(c + Point(0.6f), c + Point(0.6f), Uniform(0.05f, 0.4f));
    }

    static float DistanceToBox(Vector3 p, const Volume& box) {
        Vector3 d = p - box.center;
        const float e[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
        float sq = 0;
        for (int i = 0; i < 3; ++i) {
            float along = Vector3::Dot(d, box.axes[i]);
            // Only the part beyond the face counts, so a point inside gives exactly 0, which
            // SharedPoint relies on. Beyond two faces by 0.3 and 0.4 the distance is 0.5, measured
            // to the edge.
            float over = std::max(0.0f, std::fabs(along) - e[i]);
            sq += over * over;
        }
        return std::sqrt(sq);
    }
    static float DistanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
        Vector3 ab = b - a;
        float len2 = ab.SqrMagnitude();
        // Clamping keeps the nearest point on the segment. A segment of no length would divide 0
        // by 0, so it is treated as the point a.
        float t = len2 > 0 ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0;
        return Vector3::Distance(p, a + ab * t);
    }
    // Smallest distance from the capsule's core to `other`'s core, sampling the core densely.
    template <class F> static float CoreDistance(const Volume& capsule, F&& distance) {
        // A core is at most about 2.08 long (1.2 per axis), so 2000 steps put samples about 1 mm
        // apart. The result is never below the true distance and at most about half a millimetre
        // above it, which the callers' 2 mm tolerance covers.
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i <= 2000; ++i)
            best = std::min(best, distance(Vector3::Lerp(capsule.pointA, capsule.pointB, i / 2000.0f)));
        return best;
    }
    // Separation of two boxes along the best of many directions (a lower bound of their distance).
    float BoxGap(const Volume& a, const Volume& b) {
        float best = -std::numeric_limits<float>::max();
        // A generator of its own, so that each pair is tried with the same directions and the
        // fixture's sequence of volumes is not disturbed.
        std::mt19937 dirs(7);
        std::normal_distribution<float> n;
        for (int i = 0; i < 20000; ++i) {
            // Three normally distributed numbers, normalized, spread the directions evenly over
            // the sphere.
            Vector3 u = Vector3{n(dirs), n(dirs), n(dirs)}.Normalized();
            float ra = 0, rb = 0;
            const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
            const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
            for (int k = 0; k < 3; ++k) {
                // Adds up how far the box reaches along u from its centre, its half width as seen
                // in that direction.
                ra += ea[k] * std::fabs(Vector3::Dot(a.axes[k], u));
                rb += eb[k] * std::fabs(Vector3::Dot(b.axes[k], u));
            }
            // A positive value proves that a plane lies between the boxes. Unit boxes 0.9 apart
            // along u give 0.9 - 0.5 - 0.5 = -0.1, so that direction does not part them.
            best = std::max(best, std::fabs(Vector3::Dot(b.center - a.center, u)) - ra - rb);
        }
        return best;
    }
    // A point of `a` (on a grid through it) that lies inside `b`.
    static bool SharedPoint(const Volume& a, const Volume& b) {
        const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
        for (int i = -6; i <= 6; ++i)
            for (int j = -6; j <= 6; ++j)
                for (int k = -6; k <= 6; ++k) {
                    // Thirteen steps per axis, from face to face, make 2197 points. Finding one
                    // inside b proves an overlap; finding none proves nothing, as a thin overlap
                    // can fall between them. So this is asked only where Intersect reports a miss.
                    Vector3 p = a.center + a.axes[0] * (ea[0] * i / 6) + a.axes[1] * (ea[1] * j / 6) +
                                a.axes[2] * (ea[2] * k / 6);
                    if (DistanceToBox(p, b) == 0) return true;
                }
        return false;
    }
    // The reported way out does separate them.
    static void ExpectWayOut(const Volume& a, const Volume& b, const VolumeContact& c) {
        // The extra millimetre goes past mere touching, so rounding cannot turn a correct contact
        // into a second hit. This shows that the way out is long enough, not that it is the
        // shortest.
        Volume moved = a.Translated(-c.normal * (c.depth + 1e-3f));
        EXPECT_FALSE(Intersect(moved, b).hit) << "depth " << c.depth;
        EXPECT_NEAR(c.normal.Magnitude(), 1.0f, 1e-4f);
    }
};

}  // namespace

TEST_F(PhysicsNarrowPhase, BoxesAgreeWithBruteForce) {
    bool sawHit = false, sawMiss = false;
    // Turned boxes, then boxes along the world's axes (the inn's walls and zones), which take a
    // shorter way.
    for (int n = 0; n < 400; ++n) {
        // Cases 0 to 299 are turned freely, 300 to 399 stand along the world's axes.
        Volume a = RandomBox(n >= 300), b = RandomBox(n >= 300);
        VolumeContact c = Intersect(a, b);
        if (c.hit) {
            // Boxes that overlap have no direction with a positive gap; the 0.01 leaves room for
            // pairs that barely touch.
            EXPECT_LT(BoxGap(a, b), 0.01f) << "case " << n << ": a direction separates them";
            ExpectWayOut(a, b, c);
            sawHit = true;
        } else {
            EXPECT_FALSE(SharedPoint(a, b) || SharedPoint(b, a)) << "case " << n << ": they share a point";
            sawMiss = true;
        }
    }
    // Without both outcomes one branch above would never have been tested, and the test would pass
    // for nothing.
    EXPECT_TRUE(sawHit && sawMiss);
}

TEST_F(PhysicsNarrowPhase, CapsulesAndBoxesAgreeWithBruteForce) {
    bool sawHit = false, sawMiss = false;
    for (int n = 0; n < 300; ++n) {
        Volume cap = RandomCapsule(), box = RandomBox();
        float gap = CoreDistance(cap, [&](Vector3 p) { return DistanceToBox(p, box); }) - cap.radius;
        // So close to touching, the sampling error could change the sign of the gap, so the brute
        // force cannot say which answer is right.
        if (std::fabs(gap) < 2e-3f) continue;
        VolumeContact c = Intersect(cap, box);
        EXPECT_EQ(c.hit, gap < 0) << "case " << n << ": gap " << gap;
        if (c.hit) {
            ExpectWayOut(cap, box, c);
            // Holds only while the core is outside the box. Once it enters, its distance is 0 and
            // the gap stays at minus the radius however deep it lies, so the depth cannot be
            // compared.
            if (gap > -cap.radius) {
                EXPECT_NEAR(c.depth, -gap, 2e-3f) << "case " << n;
            }
        }
        (c.hit ? sawHit : sawMiss) = true;
    }
    EXPECT_TRUE(sawHit && sawMiss);
}

TEST_F(PhysicsNarrowPhase, CapsulesAgreeWithBruteForce) {
    bool sawHit = false, sawMiss = false;
    for (int n = 0; n < 300; ++n) {
        Volume a = RandomCapsule(), b = RandomCapsule();
        // Both radii come off the distance of the cores: cores 0.5 apart with radii of 0.3 and 0.3
        // give a gap of -0.1, an overlap 0.1 deep.
        float gap = CoreDistance(a, [&](Vector3 p) { return DistanceToSegment(p, b.pointA, b.pointB); }) - a.radius -
                    b.radius;
        if (std::fabs(gap) < 2e-3f) continue;
        VolumeContact c = Intersect(a, b);
        EXPECT_EQ(c.hit, gap < 0) << "case " << n << ": gap " << gap;
        if (c.hit) {
            // Needs no exception for deep cases, unlike the box test: two cores are thin segments
            // that random draws practically never make cross, so their distance stays above 0.
            EXPECT_NEAR(c.depth, -gap, 2e-3f) << "case " << n;
            ExpectWayOut(a, b, c);
        }
        (c.hit ? sawHit : sawMiss) = true;
    }
    EXPECT_TRUE(sawHit && sawMiss);
}
