/*
 * Checks the transform hierarchy and the lookups built on it. The cases build small trees, move or
 * reparent their nodes and compare local and world poses with values worked out by hand. World
 * poses are kept between reads, so one test reads a pose first and then changes the ancestors one
 * after another. Others cover the active state passed down from a parent, searches by path,
 * component or interface, and sibling order.
 */
#include <cmath>

#include "TestWorld.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

// Failures are reported at these lines and not at the caller's, so the values have to tell which
// check it was. Angles read back from a quaternion are given a wider eps than positions.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Not a component type itself, so finding a Bed through it shows that lookups also match an
// interface the component implements.
struct IUsable {
    virtual ~IUsable() = default;
    virtual int Use() = 0;
};
struct Bed : Component, IUsable {
    int Use() override { return 1; }
};
struct Lamp : Component {};

class Transforms : public TestWorld {};

}  // namespace

TEST_F(Transforms, WorldPoseComposesParentRotationScaleAndPosition) {
    auto* parent = Make("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = Make("child", parent);
    // Scale is applied first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), then (12, 0, 0).
    child->transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child->transform().position(), {12, 0, 0});  // +z turned 90° about y is +x, scaled by 2
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // The world offset from the parent is (0, 4, 0); the turn about y leaves it alone and the
    // scale of 2 halves it.
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
    ExpectNear(Quaternion::Euler(20, 40, 60).EulerAngles(), {20, 40, 60}, 1e-2f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    auto* a = Make("a");
    a->transform().SetLocalPosition({5, 0, 0});
    auto* b = Make("b");
    b->transform().SetLocalPosition({1, 1, 1});

    // Keeping the world pose rewrites the local one: x becomes 1 - 5 = -4. With false, as for c
    // below, the local pose stays and the world x becomes 1 + 5 = 6.
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});

    auto* c = Make("c");
    c->transform().SetLocalPosition({1, 1, 1});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {6, 1, 1});

    EXPECT_EQ(a->transform().childCount(), 2);
    EXPECT_EQ(&a->transform().GetChild(1)->gameObject(), c);
    EXPECT_EQ(a->transform().GetChild(2), nullptr);
    EXPECT_EQ(SceneNow().Roots().size(), 1u);

    a->transform().SetParent(&c->transform());  // would make a cycle: refused
    EXPECT_EQ(a->transform().parent(), nullptr);

    // Without the second argument the world pose is kept, so c stays at x = 6 and doesn't fall
    // back to its local 1.
    c->transform().SetParent(nullptr);
    EXPECT_EQ(SceneNow().Roots().size(), 2u);
    ExpectNear(c->transform().position(), {6, 1, 1});
}

// World poses are kept between reads: every way of moving an ancestor must reach the descendants.
TEST_F(Transforms, AKeptWorldPoseFollowsEveryChangeAbove) {
    auto* top = Make("top");
    auto* middle = Make("middle", top);
    auto* leaf = Make("leaf", middle);
    leaf->transform().SetLocalPosition({0, 0, 1});
    Transform& t = leaf->transform();
    ExpectNear(t.position(), {0, 0, 1});   // read once, so it is kept

    // The counter is checked for growth and not for a certain number, so the test doesn't depend
    // on how much one change adds.
    uint32_t changes = t.PoseChanges();
    top->transform().SetLocalPosition({3, 0, 0});
    ExpectNear(t.position(), {3, 0, 1});
    // Middle has no offset, so the turn takes the leaf's (0, 0, 1) to (1, 0, 0), which is added to
    // x = 3.
    middle->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(t.position(), {4, 0, 0});
    top->transform().SetLocalScale({2, 2, 2});
    ExpectNear(t.position(), {5, 0, 0});   // (1, 0, 0) scaled by 2, from the top at x = 3
    EXPECT_GT(t.PoseChanges(), changes);

    auto* other = Make("other");
    other->transform().SetLocalPosition({0, 10, 0});
    // The local pose is kept, so middle still turns by 90 degrees but loses the scale of top: (1,
    // 0, 0) plus (0, 10, 0).
    middle->transform().SetParent(&other->transform(), false);
    ExpectNear(t.position(), {1, 10, 0});
    other->transform().SetLocalPosition({0, 0, 0});   // the new parent moves the leaf, the old one not
    top->transform().SetLocalPosition({50, 0, 0});
    ExpectNear(t.position(), {1, 0, 0});

    changes = t.PoseChanges();
    other->transform().SetLocalPosition({0, 0, 0});   // the same pose again is no change
    ExpectNear(t.position(), {1, 0, 0});
    EXPECT_EQ(t.PoseChanges(), changes);
}

TEST_F(Transforms, MovingUnderAnInactiveParentRunsTheDisableHooks) {
    struct Flag : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* off = Make("off");
    off->SetActive(false);
    auto* o = Make("o");
    auto* f = o->AddComponent<Flag>();
    // Nobody switches the object itself off; the inactive parent alone takes it out of play.
    o->transform().SetParent(&off->transform());
    EXPECT_EQ(f->disables, 1);
    EXPECT_FALSE(o->activeInHierarchy());
    o->transform().SetParent(nullptr);
    // The first enable came when the component was added to an active object, the second when the
    // object left the inactive parent.
    EXPECT_EQ(f->enables, 2);
}

TEST_F(Transforms, PathsParentsAndLookupsIncludingInactive) {
    auto* inn = Make("Inn");
    auto* area = Make("Area1", inn);
    auto* room = Make("Room1", area);
    room->AddComponent<Bed>();
    auto* hidden = Make("Room2", area);
    hidden->AddComponent<Bed>();
    hidden->SetActive(false);
    inn->AddComponent<Lamp>();

    // A path searched from the scene starts with the root's name, one searched from a transform
    // with the name of its child.
    EXPECT_EQ(SceneNow().Find("Inn/Area1/Room2"), hidden);
    EXPECT_EQ(inn->transform().Find("Area1/Room1"), &room->transform());
    EXPECT_EQ(inn->transform().Find("Area1/Nope"), nullptr);
    // Two steps lead from Room1 over Area1 to Inn; a third goes past the root and gives null.
    EXPECT_EQ(room->transform().Up(2), &inn->transform());
    EXPECT_EQ(room->transform().Up(3), nullptr);

    EXPECT_EQ(inn->GetComponentsInChildren<Bed>().size(), 1u);
    EXPECT_EQ(inn->GetComponentsInChildren<Bed>(true).size(), 2u);
    auto* shelf = Make("Shelf", hidden);
    EXPECT_EQ(shelf->GetComponentInParent<Bed>(), nullptr);  // the inactive room is skipped
    EXPECT_EQ(shelf->GetComponentInParent<Bed>(true), hidden->GetComponent<Bed>());
    // Inn is active, so its Lamp is found although the search starts below an inactive room.
    EXPECT_NE(shelf->GetComponentInParent<Lamp>(), nullptr);
    EXPECT_NE(room->GetComponentInParent<Lamp>(), nullptr);

    EXPECT_EQ(SceneNow().FindObjectsOfType<Bed>().size(), 1u);
    EXPECT_EQ(World().FindObjectsOfType<Bed>(true).size(), 2u);
    // Interfaces are found like components.
    IUsable* usable = room->GetComponent<IUsable>();
    ASSERT_NE(usable, nullptr);
    EXPECT_EQ(usable->Use(), 1);
    EXPECT_EQ(inn->GetComponentsInChildren<IUsable>(true).size(), 2u);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    auto* p = Make("p");
    Make("a", p);
    Make("b", p);
    auto* c = Make("c", p);
    // Moves c from index 2 to the front.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0)->gameObject().name, "c");
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
}
