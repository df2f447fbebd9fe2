// The shipped inn on a new game: the owned bedroom's door (two noren halves) opens as the player
// steps into the doorway through the joystick and closes behind it once it is inside.
#include "InnScenario.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "game/facilities/Door.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class RoomDoor : public InnScenario {};

TEST_F(RoomDoor, OpensForThePlayerInTheDoorwayAndClosesBehindIt) {
    StartInn({});
    SceneObject* room = SceneNow().Find("Areas/area_1/room_1_1");
    ASSERT_NE(room, nullptr);
    auto* door = room->transform().Find("Door") ? room->transform().Find("Door")->gameObject().GetComponent<Door>() : nullptr;
    ASSERT_NE(door, nullptr);
    auto state = [&] { return door->animator1->CurrentState() + "/" + door->animator2->CurrentState(); };
    Step();
    EXPECT_EQ(state(), "Close/Close");

    const Vector3 doorway = door->transform().position();
    const Vector3 outward = door->transform().TransformDirection({1, 0, 0});
    Walk("to the hall before the door", doorway + outward * 2.0f);
    EXPECT_EQ(state(), "Close/Close");
    Walk("into the doorway", doorway);
    EXPECT_EQ(state(), "Open/Open");
    Walk("on into the room", room->transform().Find("Center")->position());
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(state(), "Close/Close") << "closed behind the player";
}

}  // namespace
