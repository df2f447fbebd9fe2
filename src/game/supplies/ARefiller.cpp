/*
 * Turns trigger and contact callbacks into work on one point at a time: entering takes a point
 * that needs refilling as target, staying feeds it time, and finishing or leaving lets it go.
 * target blocks a second point and isRefilling a second start, so EndRefill clears both together.
 */
#include "game/supplies/ARefiller.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/staff/Cleaner.h"
#include "game/supplies/RefillByAmount.h"
#include "game/supplies/RefillByDuration.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

bool ARefiller::IsPlayer() const { return CompareTag(Tags::Player); }

bool ARefiller::IsTimed(IRefillable* point) { return dynamic_cast<RefillByDuration*>(point) != nullptr; }

void ARefiller::Enter(engine::Collider& other) {
    // A point met while target is set is passed over, and finishing does not look for it again: it
    // needs a new enter callback.
    if (target || !other.gameObject().CompareTag(RefillableTag)) return;
    auto* point = other.gameObject().GetComponent<ARefillable>();
    if (!point) return;
    // A counted point's box volume is where guests take supplies, not where refillers deliver.
    if (auto* amount = dynamic_cast<RefillByAmount*>(point); amount && amount->IsInteractVolume(other)) return;
    if (!point->NeedRefill()) return;
    target = point;
    StartRefill(point);
}

void ARefiller::Stay(engine::Collider& other) {
    if (!target || !other.gameObject().CompareTag(RefillableTag)) return;
    // Several volumes (ours or the points') may overlap at once; the timer advances once a step.
    double step = engine::Time::fixedTime();
    if (step == lastFilledStep) return;
    lastFilledStep = step;
    OnFilling(target.Get());
}

void ARefiller::Leave(engine::Collider& other) {
    if (!target || !other.gameObject().CompareTag(RefillableTag)) return;
    EndRefill(target.Get());
}

void ARefiller::StartRefill(IRefillable* point) {
    if (isRefilling || !point) return;
    isRefilling = true;
    if (IsTimed(point) && IsPlayer())
        if (auto* sfx = Tesk::SFX::Instance()) sfx->PlaySound(Tesk::SoundEvent::Cleaning, 1, true, false);
    auto* cleaner = GetComponent<Cleaner>();
    point->StartCooldown(cleaner ? cleaner->doTaskTime : DefaultRefillTime);
}

void ARefiller::OnFilling(IRefillable* point) {
    if (!point) return;
    // The point's time is spent at refillSpeed: a duration of 3 at speed 2 takes about 1.5
    // seconds.
    if (isRefilling) point->OnCooldowning(refillSpeed * engine::Time::fixedDeltaTime());
    if (point->NeedRefill()) return;
    // EndRefill comes first because it stops the current sound, which would otherwise cut off the
    // one played below.
    EndRefill(point);
    if (IsTimed(point) && IsPlayer())
        if (auto* sfx = Tesk::SFX::Instance()) {
            sfx->PlaySound(Tesk::SoundEvent::Cleaned, 1, false, false);
            sfx->Vibrate(false);
        }
}

// The point's EndCooldown is not called here: it would clear the need, while leaving early must
// keep both the need and the remaining time for the next StartRefill.
void ARefiller::EndRefill(IRefillable* point) {
    isRefilling = false;
    if (point && IsTimed(point) && IsPlayer())
        if (auto* sfx = Tesk::SFX::Instance()) sfx->StopCurrentSound();
    target = nullptr;
}

void ARefiller::Bind(engine::FieldBinder& b) {
    AInteractable::Bind(b);
    b.Field("refillSpeed", refillSpeed);
}

}  // namespace Halvane::Brumalo
