// Every doorway of the shipped inn, in a game that owns everything (so every door stands open),
// crossed both ways by the joystick as a person pushes it: straight on from across the whole
// width of the gap, diagonally from either side, and along the pilot's planned path. Each
// crossing must get through at the first try in about the time the distance takes. The toilet
// stalls count as doorways too, walked into as far as the place where the paper is refilled.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "InnScenario.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/PhysicsGeometry.h"
#include "engine/NavigationSystem.h"
#include "engine/NavMesh.h"
#include "engine/SceneObject.h"
#include "engine/Shape.h"
#include "game/catalogue/GameData.h"
#include "game/facilities/Toilet.h"
#include "game/progression/AUpgrade.h"
#include "game/progression/ExpandArea.h"

using namespace engine;
using namespace Halvane::Brumalo;

namespace {

// The panel that fills a doorway while its part of the inn is locked shows where the gap is.
struct Doorway {
    std::string name;
    Vector3 center;   // on the floor
    Vector3 across;   // unit, horizontal: the way through
    Vector3 along;    // unit, horizontal: across the gap
    float halfWidth = 0;
    float inside = 1.6f, outside = 1.6f;   // metres of floor beyond the gap along `across`, and back
};

std::string PathOf(const Transform& t) {
    std::string path = t.gameObject().name;
    for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

Doorway FromPanel(const Transform& panel, std::string name) {
    Doorway d;
    d.name = std::move(name);
    d.center = panel.position();
    d.center.y = 0;
    const Vector3 scale = panel.lossyScale();
    Vector3 x = panel.rotation() * Vector3::Right(), z = panel.rotation() * Vector3::Forward();
    const bool thinX = std::fabs(scale.x) < std::fabs(scale.z);
    d.across = thinX ? x : z;
    d.along = thinX ? z : x;
    d.halfWidth = 0.5f * std::fabs(thinX ? scale.z : scale.x);
    return d;
}

class Doorways : public InnScenario {
protected:
    // A saved game that bought everything at its top level, every area open; the inn loaded and
    // the player free to move, with no guests or staff about (play has not started).
    void StartCompletedInn() {
        std::vector<Tesk::ObjectData> owned;
        for (const auto& object : GameData::Instance()->objectsData) owned.push_back({object.id, object.type, object.MaxLevel(), 1});
        StartWithEveryAreaUnlocked(owned);
        ASSERT_TRUE(player->Moveable());
    }

    // The gaps filled by the panels of every "HideWalls" group, and the inn's own front door.
    std::vector<Doorway> FindDoorways() {
        std::vector<Doorway> found;
        for (auto* shape : World().FindObjectsOfType<Shape>(true)) {
            const Transform* up = shape->transform().parent();
            if (!up || up->gameObject().name != "HideWalls" || !shape->gameObject().CompareTag("Wall")) continue;
            found.push_back(FromPanel(shape->transform(), PathOf(shape->transform())));
        }
        // A stall's mouth: between its partition's open end and the next partition (or the block's
        // back wall) as far again on the other side; the floor inside ends at the bowl.
        for (auto* toilet : World().FindObjectsOfType<Toilet>(true)) {
            const Transform& t = toilet->transform();
            const Transform* partition = t.Find("Partition");
            if (!partition) continue;
            const Vector3 local = partition->localPosition(), size = partition->localScale();
            Doorway stall;
            stall.name = PathOf(t) + "'s stall";
            stall.across = t.rotation() * Vector3::Forward();
            stall.along = t.rotation() * Vector3::Right();
            stall.halfWidth = std::fabs(local.x) - 0.5f * size.x;
            stall.center = t.TransformPoint({0, 0, local.z - 0.5f * size.z});
            stall.center.y = 0;
            const Vector3 use = t.Find("UsePos")->position();
            stall.inside = Vector3::Dot(use - stall.center, stall.across) + 0.2f;
            found.push_back(stall);
        }
        Doorway front;   // between the reception's two south walls
        front.name = "the reception's front door";
        front.center = {0, 0, -21.9f};
        front.across = Vector3::Forward();
        front.along = Vector3::Right();
        front.halfWidth = 2;
        found.push_back(front);
        return found;
    }

    // What the wall sensors touch, for a message.
    std::string Touching() {
        std::string said;
        const std::pair<const char*, const Ref<CollisionSide>*> sides[] = {
            {"right", &player->rightSide}, {"left", &player->leftSide}, {"forward", &player->forwardSide}, {"back", &player->backSide}};
        for (auto& [name, side] : sides)
            if (*side && (*side)->isColliding && (*side)->target)
                said += fmt::format("; the {} sensor touches {}", name, PathOf((*side)->target->transform()));
        const Volume body = player->GetComponent<CapsuleCollider>()->WorldVolume().Inflated(0.05f);
        for (auto* c : World().FindObjectsOfType<Collider>())
            if (!c->isTrigger && c->gameObject().transform().root() != &player->transform() && Intersect(body, c->WorldVolume()).hit)
                said += "; against " + PathOf(c->transform());
        return said;
    }

    // Stands the player there, once the camera tour has given it back.
    void Place(Vector3 at) {
        player->joystick->Release();
        ASSERT_TRUE(StepUntil([&] { return player->Moveable(); }, 60)) << "the player stays held";
        player->transform().SetPosition(at);
        Step();
    }

    // Pushes the stick toward each point in turn (switching once past it along `across`) until the
    // player stands `depth` beyond the doorway, or the time runs out; the seconds it took, or -1.
    float Push(const Doorway& d, Vector3 toward, const std::vector<Vector3>& waypoints, float depth, float limit) {
        const double start = Time::time();
        size_t next = 0;
        while (Time::time() - start < limit) {
            const Vector3 here = player->transform().position();
            if (Vector3::Dot(here - d.center, toward) >= depth) {
                player->joystick->Release();
                return static_cast<float>(Time::time() - start);
            }
            while (next + 1 < waypoints.size() && Vector3::Dot(here - waypoints[next], toward) >= -0.05f) ++next;
            Vector3 push = waypoints[next] - here;
            push.y = 0;
            if (push.SqrMagnitude() < 1e-6f) push = toward;
            push = push.Normalized();
            // The stick is turned by the room view; turn it back.
            if (player->viewSide == Side::Left) push = Quaternion::AngleAxis(45, Vector3::Up()) * push;
            if (player->viewSide == Side::Right) push = Quaternion::AngleAxis(-45, Vector3::Up()) * push;
            player->joystick->SetInput(push.x, push.z);
            Step();
        }
        player->joystick->Release();
        return -1;
    }
};

TEST_F(Doorways, EveryDoorwayOfTheInnLetsThePlayerThroughAtTheFirstPushFromAnyApproach) {
    ASSERT_NO_FATAL_FAILURE(StartCompletedInn());
    const std::vector<Doorway> doorways = FindDoorways();
    ASSERT_GE(doorways.size(), 21u + 4 + 4 + 4 + 12);   // bedrooms, baths, toilet blocks, region barriers, stalls
    auto& mesh = NavigationSystem::Instance().Mesh();
    const float speed = player->moveSpeed * 100 * Time::fixedDeltaTime();   // metres a second
    constexpr float Out = 1.6f;   // metres from the doorway where a crossing starts and ends
    int crossings = 0;
    for (const Doorway& d : doorways) {
        for (float side : {1.0f, -1.0f}) {
            const Vector3 toward = d.across * side;
            const float reachFrom = side > 0 ? d.outside : d.inside, reachTo = side > 0 ? d.inside : d.outside;
            const Vector3 from = d.center - toward * reachFrom, to = d.center + toward * reachTo;
            struct Approach {
                std::string what;
                Vector3 start;
                std::vector<Vector3> waypoints;
            };
            std::vector<Approach> approaches;
            // Straight on, the stick held in one direction, anywhere across the gap.
            for (float k : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f}) {
                const Vector3 lateral = d.along * (k * d.halfWidth);
                approaches.push_back({fmt::format("straight on at {:+.2f} m", k * d.halfWidth), from + lateral,
                                      {to + lateral + toward * 2.0f}});
            }
            // Diagonally from either side toward the middle of the gap, then on in.
            for (float k : {-1.0f, 1.0f})
                approaches.push_back({fmt::format("diagonally from {:+.1f} m", k * Out), from + d.along * (k * reachFrom),
                                      {d.center, to + toward * 2.0f}});
            for (const Approach& a : approaches) {
                const std::string what = fmt::format("{} {} {}", d.name, side > 0 ? "in" : "out", a.what);
                SCOPED_TRACE(what);
                NavPath probe;
                ASSERT_TRUE(mesh.FindPath(a.start, to, probe) && !probe.partial) << "no floor to stand on at the start";
                if (HorizontalDistance(probe.corners.front(), a.start) > 0.05f) continue;   // a wall stands there
                ASSERT_NO_FATAL_FAILURE(Place(a.start));
                const float distance = HorizontalDistance(a.start, d.center) + reachTo;
                const float seconds = Push(d, toward, a.waypoints, reachTo - 0.2f, distance / speed * 2 + 1);
                EXPECT_GE(seconds, 0) << "stuck at (" << player->transform().position().x << ", "
                                      << player->transform().position().z << ")" << Touching();
                ++crossings;
            }
            // And along the pilot's path.
            SCOPED_TRACE(d.name + (side > 0 ? " in" : " out") + " by the pilot");
            ASSERT_NO_FATAL_FAILURE(Place(from));
            frontend::JoystickPilot pilot(*player, *player->joystick);
            EXPECT_EQ(pilot.Walk(to, (reachFrom + reachTo) / speed * 2 + 1, Time::fixedDeltaTime()), frontend::PilotState::Arrived)
                << pilot.Failure();
        }
    }
    std::printf("[ doorways ] %zu doorways, %d pushed crossings\n", doorways.size(), crossings);
}

// A paid point in front of a door is where a player stops and turns, so it pays by mistake and
// hides the way in: every pad keeps clear of every doorway's path, and of every other pad. The
// points that open an area stand before the door they open, and are gone once it is open.
TEST_F(Doorways, NoPadStandsInADoorwaysPathOrOnAnotherPad) {
    ASSERT_NO_FATAL_FAILURE(StartCompletedInn());
    const std::vector<Doorway> doorways = FindDoorways();
    struct Footprint {
        std::string name;
        Vector3 center, x, z;   // half extents along the pad's own axes
        bool opensADoor = false;
    };
    std::vector<Footprint> pads;
    for (auto* point : World().FindObjectsOfType<AUpgrade>(true)) {
        const Volume v = point->BoxCollider()->WorldVolume();
        pads.push_back({PathOf(point->transform()), v.center, v.axes[0] * v.halfExtents.x, v.axes[2] * v.halfExtents.z,
                        dynamic_cast<ExpandArea*>(point) != nullptr});
    }
    ASSERT_GE(pads.size(), 40u);
    // Separating axes in the floor's plane: two rectangles overlap unless one of their four axes parts them.
    auto overlap = [](Vector3 c1, Vector3 a1, Vector3 b1, Vector3 c2, Vector3 a2, Vector3 b2) {
        for (Vector3 axis : {a1, b1, a2, b2}) {
            axis.y = 0;
            if (axis.SqrMagnitude() < 1e-8f) continue;
            axis = axis.Normalized();
            const float reach1 = std::fabs(Vector3::Dot(a1, axis)) + std::fabs(Vector3::Dot(b1, axis));
            const float reach2 = std::fabs(Vector3::Dot(a2, axis)) + std::fabs(Vector3::Dot(b2, axis));
            if (std::fabs(Vector3::Dot(c2 - c1, axis)) >= reach1 + reach2) return false;
        }
        return true;
    };
    constexpr float Path = 1.6f;   // metres on each side of a doorway kept clear
    for (const Footprint& pad : pads) {
        for (const Doorway& d : doorways) {
            if (pad.opensADoor) continue;
            EXPECT_FALSE(overlap(pad.center, pad.x, pad.z, d.center, d.across * Path, d.along * d.halfWidth))
                << pad.name << " stands in the path of " << d.name;
        }
        for (const Footprint& other : pads)
            if (&other != &pad && HorizontalDistance(other.center, pad.center) > 0.01f) {
                EXPECT_FALSE(overlap(pad.center, pad.x, pad.z, other.center, other.x, other.z))
                    << pad.name << " overlaps " << other.name;
            }
    }
}

}  // namespace
