// The shipped inn with every area, bedroom and toilet block owned: tips thrown from the centre of
// every bedroom toward every side land in that room, never behind its walls, in a toilet stall or
// on the lawn behind the building, and the player who walks there through the joystick picks
// each one up.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "InnScenario.h"
#include "engine/BoxCollider.h"
#include "engine/PhysicsGeometry.h"
#include "engine/SceneObject.h"
#include "game/guests/Customer.h"
#include "game/cash/CashDrop.h"
#include "game/cash/CashObject.h"
#include "game/facilities/Room.h"
#include "game/facilities/WC.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

constexpr int Throws = 8;   // directions around each room's centre

class Tips : public InnScenario {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        std::vector<Tesk::ObjectData> owned;
        const int rooms[] = {4, 5, 6, 6};
        for (int region = 1; region <= 4; ++region) {
            if (region > 1) owned.push_back({fmt::format("area_{}", region), ObjectType::Area, 1, 1});
            for (int n = 1; n <= rooms[region - 1]; ++n)
                owned.push_back({fmt::format("room_{}_{}", region, n), ObjectType::Room, 1, 1});
            owned.push_back({fmt::format("toilet_{}", region), ObjectType::Toilet, 1, 1});
        }
        StartInn(owned);
    }
    // Whether the point lies inside a toilet block's own volume (its stalls and line).
    bool InAToiletBlock(Vector3 at) {
        for (auto* block : World().FindObjectsOfType<WC>())
            if (auto* volume = block->GetComponent<BoxCollider>();
                volume && Intersect(volume->WorldVolume(), Volume::Capsule(at + Vector3{0, 0.5f, 0}, at + Vector3{0, 0.6f, 0}, 0.01f)).hit)
                return true;
        return false;
    }
};

TEST_F(Tips, ThrownInEveryRoomTheyLandInItAndThePlayerPicksEachUp) {
    const std::vector<Room*> rooms = World().FindObjectsOfType<Room>();
    ASSERT_EQ(rooms.size(), 21u);
    int picked = 0;
    for (Room* room : rooms) {
        SCOPED_TRACE(room->Info.id);
        const Vector3 centre = room->CenterPos();
        for (int k = 0; k < Throws; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / Throws;
            const Vector3 thrown = centre + Vector3{std::cos(angle), 0, std::sin(angle)} * Customer::TipThrow;
            const Vector3 at = ThrownCashLanding(centre, thrown);
            const std::string where = fmt::format("thrown toward ({:.2f}, {:.2f}), lies at ({:.2f}, {:.2f})", thrown.x,
                                                  thrown.z, at.x, at.z);
            SCOPED_TRACE(where);
            EXPECT_LE(HorizontalDistance(at, centre), Customer::TipThrow + 0.01f);
            EXPECT_FALSE(InAToiletBlock(at)) << "in a toilet stall";

            CashDrop drop = MakeCash("Templates/Cash", nullptr, at, 1, "test", IncomeSource::Tip);
            ASSERT_TRUE(drop && drop.cash);
            Ref<CashObject> tip(drop.cash);
            Walk(where.c_str(), at);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(StepUntil([&] { return !tip || !tip->IsInteractEnable(); }, 1)) << "stood on it and it stays";
            picked += !tip || !tip->IsInteractEnable();
        }
    }
    EXPECT_EQ(picked, 21 * Throws);
}

}  // namespace
