#pragma once
// Walks the player to a point as a person would: every frame the joystick is pushed toward the next
// corner of a navigation-mesh path, and only the character's own controller moves it. The path is
// planned again when the character drifts off it, stops making progress or the mesh is rebuilt.
//
// Header-only: the test program links the libraries, not the runner's own sources.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/FloatingJoystick.h"
#include "engine/Math.h"
#include "engine/NavMesh.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/player/CollisionSide.h"
#include "game/player/PlayerInputCtrl.h"

namespace frontend {

struct PilotSettings {
    float arriveRadius = 0.3f;   // horizontal distance to the target at which the walk is done
    float cornerRadius = 0.25f;  // a turning point counts as reached this close: nearer than the mesh's clearance, so a doorway is not cut
    float offCourse = 0.8f;      // farther than this from the leg being walked: plan again
    float stuckSeconds = 1.5f;   // no progress for this long: plan again
    int stuckPlans = 3;          // plans in a row without progress before giving up
    float easeRadius = 0.6f;     // the stick is pushed less within this distance of the target
    float minPush = 0.35f;       // the least push while easing off
};

enum class PilotState { Idle, Walking, Arrived, Failed };

class JoystickPilot {
public:
    JoystickPilot(Halvane::Brumalo::PlayerInputCtrl& player, engine::FloatingJoystick& joystick,
                  PilotSettings settings = {})
        : player(&player), joystick(&joystick), settings(settings) {}

    // Starts a walk to `target` that fails after `timeLimit` game seconds.
    void GoTo(engine::Vector3 target, float timeLimit) {
        goal = target;
        limit = timeLimit;
        state = PilotState::Walking;
        failure.clear();
        startTime = engine::Time::time();
        walked = 0;
        plans = 0;
        firstPlanLength = 0;
        stuckRun = 0;
        hasPath = false;
        lastPosition = Position();
    }

    // One frame (or fixed step) of steering; call it before the engine steps.
    PilotState Update() {
        if (state != PilotState::Walking) return state;
        if (!player || !joystick) return Fail("the player or its joystick is gone");
        const engine::Vector3 here = Position();
        walked += engine::HorizontalDistance(here, lastPosition);
        lastPosition = here;

        auto& nav = engine::NavigationSystem::Instance();
        if (!hasPath || meshVersion != nav.MeshVersion()) {
            if (!Plan()) return state;
        }
        if (engine::HorizontalDistance(here, path.target) <= settings.arriveRadius) {
            joystick->Release();
            state = PilotState::Arrived;
            return state;
        }
        if (Seconds() > limit) return Fail(fmt::format("time limit of {:.1f} s passed", limit));

        while (next + 1 < path.corners.size() &&
               engine::HorizontalDistance(here, path.corners[next]) < settings.cornerRadius)
            ++next;
        if (DistanceToLeg(here) > settings.offCourse && !Plan()) return state;

        const float remaining = Remaining(here);
        if (remaining < bestRemaining - 0.05f) {
            bestRemaining = remaining;
            progressTime = engine::Time::time();
            stuckRun = 0;
        } else if (engine::Time::time() - progressTime > settings.stuckSeconds) {
            if (++stuckRun >= settings.stuckPlans) return Fail("stuck");
            if (!Plan()) return state;
        }

        Push(here);
        return state;
    }

    // Steps the engine one frame at a time until the walk ends; `afterFrame` runs after each frame.
    PilotState Walk(engine::Vector3 target, float timeLimit, float frameTime,
                    const std::function<void()>& afterFrame = {}) {
        GoTo(target, timeLimit);
        auto& engine = engine::Engine::Instance();
        while (Update() == PilotState::Walking) {
            engine.Step(frameTime);
            if (afterFrame) afterFrame();
        }
        return state;
    }

    PilotState State() const { return state; }
    const std::string& Failure() const { return failure; }   // where and why it gave up
    float Seconds() const { return static_cast<float>(engine::Time::time() - startTime); }
    float Walked() const { return walked; }                  // metres the character moved, across the floor
    float PlannedLength() const { return firstPlanLength; }  // of the first path
    int Plans() const { return plans; }
    engine::Vector3 Target() const { return goal; }

private:
    engine::Vector3 Position() const { return player->transform().position(); }

    bool Plan() {
        auto& nav = engine::NavigationSystem::Instance();
        engine::NavMesh& mesh = nav.Mesh();
        meshVersion = nav.MeshVersion();
        ++plans;
        if (!mesh.FindPath(Position(), goal, path) || path.corners.empty()) {
            Fail("no navigation mesh to plan on");
            return false;
        }
        if (path.partial) {
            Fail(fmt::format("no way there; the nearest reachable point is {}", Text(path.corners.back())));
            return false;
        }
        hasPath = true;
        next = path.corners.size() > 1 ? 1 : 0;
        if (plans == 1) firstPlanLength = Length(path);
        bestRemaining = Remaining(Position());
        progressTime = engine::Time::time();
        return true;
    }

    float DistanceToLeg(engine::Vector3 p) const {
        if (next == 0) return 0;
        engine::Vector3 a = path.corners[next - 1], b = path.corners[next];
        a.y = b.y = p.y = 0;
        const engine::Vector3 ab = b - a;
        const float len2 = ab.SqrMagnitude();
        const float t = len2 > 1e-8f ? std::clamp(engine::Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return engine::Vector3::Distance(p, a + ab * t);
    }

    float Remaining(engine::Vector3 p) const {
        float total = engine::HorizontalDistance(p, path.corners[next]);
        for (size_t i = next + 1; i < path.corners.size(); ++i)
            total += engine::HorizontalDistance(path.corners[i - 1], path.corners[i]);
        return total;
    }

    static float Length(const engine::NavPath& p) {
        float total = 0;
        for (size_t i = 1; i < p.corners.size(); ++i) total += engine::HorizontalDistance(p.corners[i - 1], p.corners[i]);
        return total;
    }

    // The stick that makes the controller walk toward the corner: the controller turns the stick
    // by the room view, so the pilot turns it back.
    void Push(engine::Vector3 here) {
        using Halvane::Brumalo::Side;
        engine::Vector3 d = path.corners[next] - here;
        d.y = 0;
        const float distance = d.Magnitude();
        if (distance < 1e-4f) return;
        float push = 1;
        if (next + 1 == path.corners.size())
            push = std::clamp(engine::HorizontalDistance(here, path.target) / settings.easeRadius, settings.minPush, 1.0f);
        d = d * (push / distance);
        switch (player->viewSide) {
            case Side::Ahead: break;
            case Side::Left: d = engine::Quaternion::AngleAxis(45, engine::Vector3::Up()) * d; break;
            case Side::Right: d = engine::Quaternion::AngleAxis(-45, engine::Vector3::Up()) * d; break;
        }
        joystick->SetInput(d.x, d.z);
    }

    PilotState Fail(const std::string& why) {
        if (joystick) joystick->Release();
        state = PilotState::Failed;
        if (!player) {
            failure = why;
            return state;
        }
        const engine::Vector3 here = Position();
        failure = fmt::format("{} at {} after {:.1f} s and {:.1f} m, walking to {}", why, Text(here), Seconds(), walked,
                              Text(goal));
        if (hasPath && next < path.corners.size())
            failure += fmt::format(", heading for corner {} of {} at {}", next, path.corners.size() - 1,
                                   Text(path.corners[next]));
        if (!player->Running() || !player->Moveable()) failure += "; the player may not move";
        const std::pair<const char*, const engine::Ref<Halvane::Brumalo::CollisionSide>*> sides[] = {
            {"right", &player->rightSide}, {"left", &player->leftSide}, {"forward", &player->forwardSide},
            {"back", &player->backSide}};
        for (auto& [name, side] : sides)
            if (*side && (*side)->isColliding && (*side)->target)
                failure += fmt::format("; {} sensor on {}", name, PathOf((*side)->target->transform()));
        return state;
    }

    static std::string Text(engine::Vector3 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.z); }
    static std::string PathOf(const engine::Transform& t) {
        std::string path = t.gameObject().name;
        for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
        return path;
    }

    engine::Ref<Halvane::Brumalo::PlayerInputCtrl> player;
    engine::Ref<engine::FloatingJoystick> joystick;
    PilotSettings settings;
    PilotState state = PilotState::Idle;
    std::string failure;
    engine::Vector3 goal, lastPosition;
    float limit = 0;
    double startTime = 0;
    float walked = 0;
    int plans = 0;
    float firstPlanLength = 0;
    engine::NavPath path;
    size_t next = 0;
    bool hasPath = false;
    uint64_t meshVersion = 0;
    float bestRemaining = 0;
    double progressTime = 0;
    int stuckRun = 0;
};

}  // namespace frontend
