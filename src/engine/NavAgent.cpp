/*
 * Plans a path of corners and walks the object along it, one Advance at a time. SetDestination and
 * Warp keep `sent` equal to `destination`, so a difference means that the field was written
 * directly, and `placed` tells the agent's own moves from those of others. A finished path keeps
 * its corners; HasPath turns false because `next` has passed the last one.
 */
#include "engine/NavAgent.h"

#include <fmt/format.h>

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/NavigationSystem.h"
#include "engine/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavAgent);

namespace {
// Closer than this (horizontally) counts as being on the spot; well inside the game's 0.01.
constexpr float OnSpot = 0.0005f;

std::string Text(Vector3 v) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z); }
}  // namespace

void NavAgent::Bind(FieldBinder& b) {
    b.Field("speed", speed);
    b.Field("angularSpeed", angularSpeed);
    b.Field("updateRotation", updateRotation);
    b.Field("isStopped", isStopped);
}

void NavAgent::OnEnable() { NavigationSystem::Instance().Add(this); }
void NavAgent::OnDisable() { NavigationSystem::Instance().Remove(this); }

bool NavAgent::SetDestination(Vector3 target) {
    destination = sent = target;
    if (hasRequest && target == requested) {
        // Walking there, or standing where that path ended: nothing to do.
        if (HasPath()) return true;
        // The finished path's end is compared with where the object stands now. If it was moved
        // away, or planning failed and left no corners, the same target is planned again.
        if (!path.corners.empty() && HorizontalDistance(transform().position(), path.corners.back()) <= OnSpot)
            return true;
    }
    return Plan(target);
}

// Leaves `destination` alone, yet with hasRequest false the next SetDestination plans even for the
// same target.
void NavAgent::ResetPath() {
    path.corners.clear();
    next = 0;
    hasRequest = false;
    velocity = Vector3::Zero();
}

bool NavAgent::Warp(Vector3 position) {
    ResetPath();
    Vector3 onMesh = position;
    bool found = NavigationSystem::Instance().Mesh().ClosestPoint(position, onMesh);
    transform().SetPosition(found ? onMesh : position);
    placed = transform().position();
    // Also drops a destination written but not yet taken up, which the next Advance would
    // otherwise walk to.
    destination = sent = placed;
    return found;
}

float NavAgent::RemainingDistance() const {
    if (!HasPath()) return 0;
    float total = Vector3::Distance(transform().position(), path.corners[next]);
    for (size_t i = next + 1; i < path.corners.size(); ++i) total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    return total;
}

bool NavAgent::Plan(Vector3 target) {
    auto& navigation = NavigationSystem::Instance();
    NavMesh& mesh = navigation.Mesh();
    ++plans;
    requested = target;
    hasRequest = true;
    meshVersion = navigation.MeshVersion();
    next = 0;   // corner 0 is the start: a walk back onto the mesh when the agent stands off it
    placed = transform().position();
    if (!mesh.FindPath(placed, target, path)) {
        path.corners.clear();
        velocity = Vector3::Zero();
        return false;
    }
    if (!loggedOffMesh && HorizontalDistance(path.target, target) > OnSpot) {
        loggedOffMesh = true;
        Log::Error(fmt::format("[NavAgent] '{}': destination {} is off the navigation mesh; going to {}", name(),
                               Text(target), Text(path.target)));
    }
    if (!loggedUnreachable && path.partial) {
        loggedUnreachable = true;
        Log::Error(fmt::format("[NavAgent] '{}': destination {} cannot be reached; going to {}", name(), Text(target),
                               Text(path.corners.back())));
    }
    return true;
}

void NavAgent::Advance(float dt) {
    if (destination != sent) SetDestination(destination);
    if (!HasPath() || isStopped) {
        velocity = Vector3::Zero();
        return;
    }
    Vector3 position = transform().position();
    // A push of more than 1 mm along the ground needs a path from the new place; a change in
    // height alone does not.
    if (meshVersion != NavigationSystem::Instance().MeshVersion() || HorizontalDistance(position, placed) > 1e-3f) {
        Plan(requested);
        if (!HasPath()) return;
        position = transform().position();
    }

    const Vector3 start = position;
    // At 3.5 m/s and 0.1 s the budget is 0.35 m: a corner 0.2 m away is reached and the other 0.15
    // m go toward the next, so passing a corner costs no time.
    float budget = speed * dt;
    while (budget > 0 && HasPath()) {
        const Vector3 corner = path.corners[next];
        const float d = Vector3::Distance(position, corner);
        if (d <= budget) {
            position = corner;   // exact, so the last corner is reached exactly
            budget -= d;
            ++next;
        } else {
            position += (corner - position) * (budget / d);
            budget = 0;
        }
    }
    const Vector3 moved = position - start;
    velocity = HasPath() ? moved / dt : Vector3::Zero();   // standing still once arrived
    transform().SetPosition(position);
    placed = transform().position();
    if (updateRotation) Face({moved.x, 0, moved.z}, dt);
}

void NavAgent::Face(Vector3 direction, float dt) {
    // Less than 0.1 mm of movement gives no usable heading, so the object keeps its rotation.
    if (direction.SqrMagnitude() < 1e-8f) return;
    const Quaternion target = Quaternion::LookRotation(direction.Normalized());
    const Quaternion now = transform().rotation();
    const float angle = Quaternion::Angle(now, target);
    const float step = angularSpeed * dt;
    // At 720 degrees per second a 0.02 s step allows 14.4 degrees, so a 90 degree turn is blended
    // by 0.16. The comparison with step also keeps a zero angle from being divided by.
    transform().SetRotation(angularSpeed <= 0 || angle <= step ? target : Quaternion::Slerp(now, target, step / angle));
}

}  // namespace engine
