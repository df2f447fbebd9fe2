/*
 * Walking is split over two callbacks that share the goal and the agent: OnFixedUpdate hands the
 * agent its destination, and OnUpdate turns the body along the velocity the agent reports.
 * Animations pass through Play, which remembers the last state to avoid restarting it.
 */
#include "game/world/Bot.h"

#include <cstring>

#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace Halvane::Brumalo {

void Bot::Bind(engine::FieldBinder& b) {
    b.Field("moveSpeed", moveSpeed);
    b.Field("animator", animator);
    b.Field("agent", agent);
}

void Bot::OnCreate() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!agent) agent = GetComponent<engine::NavAgent>();
    // The bot turns its body itself, more gently than the agent would.
    if (agent) agent->updateRotation = false;
    destination = transform().position();
}

void Bot::MoveTo(engine::Vector3 target) {
    // The goal takes the bot's present height, so only x and z of the target count.
    destination = {target.x, transform().position().y, target.z};
    if (agent) agent->speed = moveSpeed;
}

void Bot::WalkAtLevelSpeed(const StaffData& table, uint32_t lv) {
    // Written as a negated test so that NaN is refused along with zero and negative speeds.
    if (lv >= table.moveSpeed.size() || !(table.moveSpeed[lv] > 0)) return;
    moveSpeed = table.moveSpeed[lv];
    // An agent at speed 0 is left at 0; it picks up the new moveSpeed at the next MoveTo.
    if (agent && agent->speed > 0) agent->speed = moveSpeed;
}

void Bot::PlayIdleAnim() { Play(IdleState); }

void Bot::Play(const char* state) {
    // The pointers are compared, not the text, and the pointer is kept: pass a lasting constant
    // such as IdleState, the same one each time.
    if (!animator || state == shown) return;
    shown = state;
    animator->Play(state);
}

void Bot::UseAnimator(engine::Animator* look) {
    animator = look;
    shown = nullptr;
}

bool Bot::CheckReachDestination(engine::Vector3 position) const {
    return CalculateDistance(transform().position(), position) < ArriveDistance;
}

void Bot::Face(engine::Vector3 point) {
    engine::Vector3 d = point - transform().position();
    d.y = 0;
    // A point straight above, below or on the bot gives no direction to normalize, so the facing
    // stays.
    if (d.SqrMagnitude() < 1e-8f) return;
    transform().SetRotation(engine::Quaternion::LookRotation(d.Normalized()));
}

void Bot::OnUpdate() {
    if (!agent) return;
    engine::Vector3 velocity = agent->velocity;
    // Squares are compared to spare a root: at 0.5 m/s the limit is 0.25. Height still counts here
    // and is dropped afterwards.
    if (velocity.SqrMagnitude() <= TurnMinSpeed * TurnMinSpeed) return;
    velocity.y = 0;
    if (velocity.SqrMagnitude() < 1e-10f) return;   // straight up or down: no way to face
    const engine::Vector3 facing = velocity.Normalized();
    if (std::memcmp(&facing, &lookedAlong, sizeof facing) != 0) {   // bit for bit: -0 turns otherwise than +0
        lookedAlong = facing;
        look = engine::Quaternion::LookRotation(facing);
    }
    auto& t = transform();
    // Each frame covers part of the turn that remains: at 0.02 s the share is 0.02 * 5 = 0.1, so
    // the turn slows as it nears its end.
    t.SetRotation(engine::Quaternion::Slerp(t.rotation(), look, engine::Time::deltaTime() * TurnRate));
}

void Bot::OnFixedUpdate() {
    if (agent && agent->speed > 0) agent->SetDestination(destination);
}

}  // namespace Halvane::Brumalo
