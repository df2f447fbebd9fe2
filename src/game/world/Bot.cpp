#include "game/world/Bot.h"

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
    destination = {target.x, transform().position().y, target.z};
    if (agent) agent->speed = moveSpeed;
}

void Bot::PlayIdleAnim() { Play(IdleState); }

void Bot::Play(const std::string& state) {
    if (animator) animator->Play(state);
}

bool Bot::CheckReachDestination(engine::Vector3 position) const {
    return CalculateDistance(transform().position(), position) < ArriveDistance;
}

void Bot::OnUpdate() {
    if (!agent) return;
    engine::Vector3 velocity = agent->velocity;
    if (velocity.Magnitude() <= TurnMinSpeed) return;
    velocity.y = 0;
    engine::Vector3 facing = velocity.Magnitude() < 1e-5f ? engine::Vector3::Zero() : velocity.Normalized();
    if (facing == engine::Vector3::Zero()) return;
    auto& t = transform();
    t.SetRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::LookRotation(facing),
                                            engine::Time::deltaTime() * TurnRate));
}

void Bot::OnFixedUpdate() {
    if (agent && agent->speed > 0) agent->SetDestination(destination);
}

}  // namespace Halvane::Brumalo
