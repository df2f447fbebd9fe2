#pragma once
// The walking base of guests and staff: MoveTo sets a goal that the navigation agent is handed
// every physics step, the body turns toward where it walks, and arrival is judged across the
// floor only (x and z, closer than ArriveDistance), so a goal's height never matters.
//
// The goal starts as the spot the bot was made on, so a bot nobody has sent anywhere stands still.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NavAgent.h"
#include "engine/Ref.h"
#include "game/catalogue/StaffData.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class Bot : public engine::Component, public IMoveable {
public:
    static constexpr float ArriveDistance = 0.01f;   // metres across the floor
    static constexpr float TurnMinSpeed = 0.5f;      // slower than this (m/s), the body keeps its facing
    static constexpr float TurnRate = 5;             // share of the turn made per second
    static constexpr const char* IdleState = "Idle";

    float moveSpeed = 1;                             // handed to the agent on every MoveTo
    engine::Ref<engine::Animator> animator;          // the object's own when unset
    engine::Ref<engine::NavAgent> agent;             // the object's own when unset
    engine::Vector3 destination;                     // the goal, at the bot's own height when it was set

    float MoveSpeed() const override { return moveSpeed; }
    void SetMoveSpeed(float speed) override { moveSpeed = speed; }
    void MoveTo(engine::Vector3 target) override;
    // Staff walk at their level's speed in their staff table, cleaners and loaders alike; a level
    // the table leaves at 0 keeps the speed as it is. A walk under way speeds up at once.
    void WalkAtLevelSpeed(const StaffData& table, uint32_t lv);
    virtual void PlayIdleAnim();
    // Nothing without an animator. Asked every frame for the state already shown, it does nothing.
    void Play(const char* state);
    // A new look brings its own animator, which has shown nothing yet.
    void UseAnimator(engine::Animator* look);

    static float CalculateDistance(engine::Vector3 a, engine::Vector3 b) { return engine::HorizontalDistance(a, b); }
    bool CheckReachDestination(engine::Vector3 position) const;   // this bot stands on it
    bool Arrived() const { return CheckReachDestination(destination); }
    void Face(engine::Vector3 point);   // turns about the vertical axis only

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override { PlayIdleAnim(); }
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    const char* shown = nullptr;                     // the state last played through Play
    // The facing turned to last and its rotation: a walk keeps its way for many frames.
    engine::Vector3 lookedAlong;
    engine::Quaternion look;
};

}  // namespace Halvane::Brumalo
