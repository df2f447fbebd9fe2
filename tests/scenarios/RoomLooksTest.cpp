// The shipped inn's bedrooms in every look of every level: each messable object takes the
// animator of its part of the look, so that a guest leaving plays "Untidying" on each and
// cleaning plays "Cleaning", whatever look the room wears.
#include <string>

#include "InnScenario.h"
#include "engine/Animator.h"
#include "game/catalogue/GameData.h"
#include "game/supplies/RefillByDuration.h"
#include "game/facilities/Room.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class ShippedRoomLooks : public InnScenario {};

TEST_F(ShippedRoomLooks, EveryLookAnimatesEachMessableObjectWhenItIsUntidiedAndCleaned) {
    StartInn({});
    auto* room = SceneNow().Find("Areas/area_1/room_1_1")->GetComponent<Room>();
    ASSERT_NE(room, nullptr);
    ASSERT_FALSE(room->refillableObjects.empty());
    for (uint32_t lv = 1; lv <= 3; ++lv) {
        const auto& looks = GameData::Instance()->GetObject(room->Info.id, lv)->model3Ds;
        for (uint32_t look = 1; look <= looks.size(); ++look) {
            SCOPED_TRACE(looks[look - 1]);
            room->UnlockLevel(lv, look, false);
            Frames(1);
            room->SetDirty();
            for (auto& object : room->refillableObjects) {
                ASSERT_NE(object->animator.Get(), nullptr) << object->gameObject().name << " has no animated part";
                EXPECT_TRUE(object->animator->transform().IsChildOf(*room->visualGraphic)) << "the look's own part";
                EXPECT_EQ(object->animator->CurrentState(), RefillByDuration::UntidyingState);
                object->OnCompleted();
                EXPECT_EQ(object->animator->CurrentState(), RefillByDuration::CleaningState);
            }
        }
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
