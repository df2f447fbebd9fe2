/*
 * Tests which camera rig drives the view and how a rig follows its target. Enabled rigs compete by
 * priority and, among equals, by who was enabled last. The chosen one is read through
 * CameraRig::Active or IsActive. Following happens in the late update, after the components have
 * moved their objects.
 */
#include <vector>

#include "TestWorld.h"
#include "engine/CameraRig.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {

class CameraRigs : public TestWorld {
protected:
    CameraRig* Rig(const char* name, int priority = 0) {
        auto* o = Make(name);
        // Switched off before the rig is added, so the rig is not enabled until the test activates
        // the object. Tests can thus set its fields first and choose the order of enabling.
        o->SetActive(false);
        auto* rig = o->AddComponent<CameraRig>();
        rig->priority = priority;
        return rig;
    }
};

// Moves its object in OnUpdate, before the rigs' late update.
struct Mover : Component {
    Vector3 step{1, 0, 0};
    void OnUpdate() override { transform().Translate(step); }
};

}  // namespace

TEST_F(CameraRigs, TheHighestPriorityThenTheLatestEnabledDrivesTheView) {
    struct Case {
        const char* what;
        std::vector<int> priorities;   // rigs 0.., enabled in this order
        std::vector<int> disabled;     // then these are disabled
        int expected;                  // -1: none
    };
    const Case cases[] = {
        {"no rig", {}, {}, -1},
        {"one rig", {0}, {}, 0},
        {"equals: the latest", {0, 0, 0}, {}, 2},
        {"a higher priority beats a later one", {5, 0}, {}, 0},
        {"the driver disabled hands back to the previous", {0, 0, 0}, {2}, 1},
        {"all disabled", {0, 0}, {0, 1}, -1},
        {"the higher disabled leaves the lower", {1, 3, 2}, {1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        std::vector<CameraRig*> rigs;
        for (int p : c.priorities) rigs.push_back(Rig("Rig", p));
        // A second loop, after all rigs exist, so the order of enabling is the order of the
        // priorities listed.
        for (auto* rig : rigs) rig->gameObject().SetActive(true);
        for (int i : c.disabled) rigs[i]->SetEnabled(false);
        EXPECT_EQ(CameraRig::Active(), c.expected < 0 ? nullptr : rigs[c.expected]);
    }
}

TEST_F(CameraRigs, ReEnablingARigMakesItTheLatest) {
    CameraRig* a = Rig("A");
    CameraRig* b = Rig("B");
    a->gameObject().SetActive(true);
    b->gameObject().SetActive(true);
    a->SetEnabled(false);
    // Off and on again moves a behind b in the order, so a drives although it was created and
    // first enabled earlier.
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsActive());
    a->gameObject().SetActive(false);   // an inactive object's rig is not enabled
    EXPECT_TRUE(b->IsActive());
}

TEST_F(CameraRigs, FollowsItsTargetInLateUpdateWithOffsetAndRotation) {
    auto* player = Make("Player");
    player->AddComponent<Mover>();
    CameraRig* rig = Rig("Rig");
    rig->target = &player->transform();
    rig->offset = {0, 10, -6};
    rig->rotation = {55, 0, 0};
    rig->gameObject().SetActive(true);
    EXPECT_EQ(rig->transform().position(), (Vector3{0, 10, -6}));   // placed when enabled

    Frames(3);
    // The target has moved 3 times by 1, so x is 3. A rig that followed before the movers ran
    // would still be at 2.
    EXPECT_EQ(rig->transform().position(), (Vector3{3, 10, -6}));   // this frame's move, not last frame's
    EXPECT_LT(Quaternion::Angle(rig->transform().rotation(), Quaternion::Euler(55, 0, 0)), 0.1f);   // degrees; acos is coarse near 0

    // The object still moves in the frame in which it is destroyed, which takes x from 3 to 4. In
    // the second frame it is gone and the rig keeps its place.
    Destroy(player);
    Frames(2);
    EXPECT_EQ(rig->transform().position(), (Vector3{4, 10, -6}));   // stays where the target was last seen
}
