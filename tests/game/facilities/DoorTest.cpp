// A door opens for the first one in and closes behind the last one out; "Ignore" does not count.
#include "TestWorld.h"
#include "engine/Animator.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/SceneObject.h"
#include "game/facilities/Door.h"

using namespace engine;
using Halvane::Brumalo::Door;

namespace {

// Moves kinematic bodies into and out of a door's trigger, runs two frames after each change, and
// compares the states of both animators. The steps depend on their order, as whoever is inside
// stays there for the next check.
class Doors : public TestWorld {
protected:
    SceneObject* Walker(const std::string& tag, Vector3 at) {
        auto* o = Make(tag);
        o->tag = tag;
        o->transform().SetPosition(at);
        o->AddComponent<Body>()->isKinematic = true;
        o->AddComponent<BoxCollider>()->size = {0.5f, 1, 0.5f};
        return o;
    }
};

TEST_F(Doors, OpenWhileAnyoneIsInTheDoorway) {
    auto* o = Make("Door");
    o->AddComponent<BoxCollider>()->isTrigger = true;
    auto* door = o->AddComponent<Door>();
    door->animator1 = Make("Left", o)->AddComponent<Animator>();
    door->animator2 = Make("Right", o)->AddComponent<Animator>();
    // Joins both names so one comparison covers both animators: "/" means neither has a current
    // state yet.
    auto state = [&] { return door->animator1->CurrentState() + "/" + door->animator2->CurrentState(); };
    const Vector3 away{10, 0, 0};

    auto* ghost = Walker("Ignore", away);
    ghost->transform().SetPosition({});
    Frames(2);
    EXPECT_EQ(state(), "/");
    auto* a = Walker("Player", {});
    Frames(2);
    EXPECT_EQ(state(), "Open/Open");
    // Overlaps with the first walker, so its leaving takes the count from 2 to 1; a door that
    // closed on every exit would fail here.
    auto* b = Walker("Untagged", {});
    Frames(2);
    a->transform().SetPosition(away);
    Frames(2);
    EXPECT_EQ(state(), "Open/Open") << "one is still in the doorway";
    b->transform().SetPosition(away);
    Frames(2);
    EXPECT_EQ(state(), "Close/Close");
    // The "Ignore" walker still stands in the doorway, so zero also shows it was never counted.
    EXPECT_EQ(door->Inside(), 0);
}

}  // namespace
