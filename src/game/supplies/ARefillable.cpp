/*
 * Runs one timed refill as a small state machine: SetNeedRefill raises the need, StartCooldown
 * arms the countdown, OnCooldowning spends it and OnCompleted clears the need. The order matters,
 * because StartCooldown ignores a point that needs nothing and time steps are ignored until it is
 * armed.
 */
#include "game/supplies/ARefillable.h"

#include <algorithm>

#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/TweenTargets.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

engine::Vector3 ARefillable::RefillPos() const {
    return refillPos ? refillPos->position() : transform().position();
}

void ARefillable::OnStart() { gameObject().tag = Tags::Refillable; }

void ARefillable::SetRefillDuration(float duration) { refillDuration = duration; }

void ARefillable::SetRemainTime() { remainTime = refillDuration; }

void ARefillable::SetNeedRefill() {
    // NeedRefill is virtual, so a subclass may answer from its own state. A repeated request stops
    // here and leaves a running countdown and its ring as they are.
    if (NeedRefill()) return;
    completed = false;
    needRefill = true;
    EnableInteract();
    if (ShowsClock()) {
        if (countDownClock) countDownClock->SetActive(true);
        SetRing(0);
    }
}

void ARefillable::OnCompleted() {
    needRefill = false;
    completed = true;
    isRefilling = false;
    if (ShowsClock() && countDownClock) countDownClock->SetActive(false);
}

void ARefillable::StartCooldown(float duration) {
    // A point already refilling keeps its remaining time, so a refiller coming back continues.
    if (isRefilling || !NeedRefill()) return;
    isRefilling = true;
    refillDuration = duration;
    remainTime = duration;
}

void ARefillable::EndCooldown() {
    if (!isRefilling) return;
    isRefilling = false;
    needRefill = false;
}

void ARefillable::OnCooldowning(float step) {
    if (completed || !isRefilling) return;
    remainTime -= step;
    // With a duration of 4 and 1 second left the ring is 0.75 full. The last step can push
    // remainTime below zero, which the clamp holds at 1; the duration test avoids dividing by
    // zero.
    if (ShowsClock() && refillDuration > 0) SetRing(std::clamp(1 - remainTime / refillDuration, 0.0f, 1.0f));
    if (remainTime <= 0) {
        remainTime = 0;
        OnCompleted();
    }
}

void ARefillable::Filled() { needRefill = false; }

void ARefillable::SetRing(float fill) {
    if (!countDownCleanTime) return;
    if (auto* ring = countDownCleanTime->GetComponent<engine::IFillable>()) ring->SetFillAmount(fill);
}

void ARefillable::Bind(engine::FieldBinder& b) {
    AInteractable::Bind(b);
    b.Field("refillDuration", refillDuration);
    b.Field("refillPos", refillPos);
    b.Field("countDownCleanTime", countDownCleanTime);
    b.Field("countDownClock", countDownClock);
}

}  // namespace Halvane::Brumalo
