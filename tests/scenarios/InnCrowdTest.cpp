// The shipped inn with guests made from the shipped guest template: guests walk through each
// other without forming pairs (the project's layer matrix keeps the guest layer apart from
// itself), yet meet the inn's trigger volumes and the player as before.
#include "TestWorld.h"
#include "app/UserData.h"
#include "app/UserDataProgress.h"
#include "engine/Physics.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "game/world/Tags.h"

using namespace engine;

namespace {

class InnCrowd : public TestWorld {
protected:
    void SetUp() override {
        Tesk::UserDataProgress::Bind();
        Tesk::UserData::Inventory();
        SceneFile::LoadScene("Inn");
        Frames(1);
    }
    SceneObject* Guest(Vector3 at) { return SceneFile::InstantiateTemplate("Templates/Guest", nullptr, at, {}); }
    // One frame of exactly one fixed step.
    size_t PairsAfterAStep() {
        World().Step(Time::fixedDeltaTime());
        return Physics::Instance().PairCount();
    }
};

}  // namespace

TEST_F(InnCrowd, GuestsFormNoPairsWithEachOtherButStillMeetTheInnsVolumes) {
    const auto& layers = Physics::Instance().Layers();
    const int guest = layers.IndexOf("Guest");
    ASSERT_GE(guest, 0);
    EXPECT_FALSE(layers.Meets(guest, guest));
    EXPECT_TRUE(layers.Meets(guest, layers.IndexOf("Default")));

    const size_t before = PairsAfterAStep();
    // Two guests on one spot far from everything: nothing to pair with but each other.
    auto* a = Guest({200, 0, 200});
    auto* b = Guest({200, 0, 200});
    EXPECT_EQ(a->layer, guest);
    EXPECT_EQ(PairsAfterAStep(), before);

    // Where the player stands, a guest pairs with the player's volume.
    SceneObject* player = SceneNow().Find("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->CompareTag(Halvane::Brumalo::Tags::Player));
    b->transform().SetPosition(player->transform().position());
    EXPECT_GT(PairsAfterAStep(), before);
}
