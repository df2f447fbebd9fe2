// Every paid point of the shipped inn, walked onto through the joystick pilot: standing still
// anywhere on its drawn pad pays into it, and standing just beside the pad (where the player's
// reach still overlaps the point's volume) pays nothing. The game owns every area and facility
// and nothing in them, so every point has something to sell; each place is tried once.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "InnScenario.h"
#include "engine/BoxCollider.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/PhysicsGeometry.h"
#include "engine/SceneObject.h"
#include "game/catalogue/GameData.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/TutorialCamFollow.h"
#include "game/progression/UpgradeStaff.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

class Pads : public InnScenario {
protected:
    void StartWithEveryAreaOpen() {
        std::vector<Tesk::ObjectData> owned;
        for (const auto& object : GameData::Instance()->objectsData)
            if (object.type == ObjectType::Area || object.type == ObjectType::Storage ||
                object.type == ObjectType::Restaurant || object.type == ObjectType::Parking)
                owned.push_back({object.id, object.type, 1, 1});
        StartWithEveryAreaUnlocked(owned);
    }

    // A few cash to pay with, the stick let go, a moment standing: what it paid.
    uint64_t StandAndPay(AUpgrade& point) {
        Tesk::UserData::SetCash(3, false);
        player->joystick->Release();
        const uint64_t before = point.MoneyRemaining();
        StepUntil([] { return false; }, 0.3f);
        return before - point.MoneyRemaining();
    }
};

TEST_F(Pads, ThePlayerPaysStandingAnywhereOnAPadAndNothingBesideIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithEveryAreaOpen());
    std::map<std::pair<int, int>, std::string> tried;   // by place, to the centimetre
    int skipped = 0;
    for (auto* point : World().FindObjectsOfType<AUpgrade>(true)) {
        SceneObject& object = point->gameObject();
        const Transform* parent = object.transform().parent();
        if (dynamic_cast<UpgradeStaff*>(point) || (parent && !parent->gameObject().activeInHierarchy())) continue;
        const Vector3 c = object.transform().position();
        const std::pair<int, int> place{static_cast<int>(std::lround(c.x * 100)), static_cast<int>(std::lround(c.z * 100))};
        if (tried.count(place)) continue;
        object.SetActive(true);
        Step();
        if (!object.activeSelf() || point->MoneyRemaining() == 0) {
            ++skipped;
            continue;
        }
        tried[place] = object.name;
        if (auto* tour = TutorialCamFollow::Instance()) tour->Skip();   // a point that appears is shown first
        Step();
        const Volume pad = point->BoxCollider()->WorldVolume();
        const Vector3 x = pad.axes[0] * pad.halfExtents.x, z = pad.axes[2] * pad.halfExtents.z;
        struct Spot {
            const char* what;
            Vector3 at;
            bool pays;
        };
        // Beside it: the first side with floor to stand on, where the player's reach still meets its volume.
        Vector3 beside = c;
        for (Vector3 out : {x, -x, z, -z}) {
            NavPath probe;
            const Vector3 at = c + out * 1.35f;
            if (NavigationSystem::Instance().Mesh().FindPath(player->transform().position(), at, probe) && !probe.partial &&
                HorizontalDistance(probe.target, at) < 0.02f) {
                beside = at;
                break;
            }
        }
        const Spot spots[] = {
            {"the middle", c, true},
            {"a front corner", c - x * 0.85f - z * 0.85f, true},
            {"a back corner", c + x * 0.85f + z * 0.85f, true},
            {"beside the pad", beside, false},
        };
        for (const Spot& spot : spots) {
            SCOPED_TRACE(fmt::format("{} at ({:.2f}, {:.2f}), {}", object.name, c.x, c.z, spot.what));
            frontend::PilotSettings settings;
            settings.arriveRadius = 0.08f;
            frontend::JoystickPilot pilot(*player, *player->joystick, settings);
            ASSERT_EQ(pilot.Walk(spot.at, WalkTimeLimit, Time::fixedDeltaTime()), frontend::PilotState::Arrived)
                << pilot.Failure();
            const uint64_t paid = StandAndPay(*point);
            if (spot.pays) EXPECT_EQ(paid, 3u) << "standing on the pad pays";
            else EXPECT_EQ(paid, 0u) << "standing beside the pad pays nothing";
        }
        object.SetActive(false);
    }
    std::printf("[ pads     ] %zu places tried, %d points with nothing to sell here\n", tried.size(), skipped);
    EXPECT_GE(tried.size(), 40u);
}

}  // namespace
