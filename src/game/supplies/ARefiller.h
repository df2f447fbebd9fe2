#pragma once
// Whoever refills (the player, a cleaner, a loader, a waiter): standing in a refill point's volume
// runs the point's timer at refillSpeed until the point is done; walking away pauses it.
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "game/world/AInteractable.h"
#include "game/supplies/ARefillable.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

class ARefiller : public AInteractable, public IRefiller {
public:
    static constexpr const char* RefillableTag = Tags::Refillable;

    float refillSpeed = 1;
    engine::Ref<ARefillable> target;   // the point being served, or none

    bool IsRefilling() const { return isRefilling; }
    float RefillSpeed() const override { return refillSpeed; }
    void SetRefillSpeed(float speed) override { refillSpeed = speed; }
    void StartRefill(IRefillable* point) override;
    void EndRefill(IRefillable* point) override;
    void OnFilling(IRefillable* point) override;

    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    void OnTriggerExit(engine::Collider& other) override { Leave(other); }
    void OnTriggerStay(engine::Collider& other) override { Stay(other); }
    void OnContactEnter(engine::Collider& other) override { Enter(other); }
    void OnContactExit(engine::Collider& other) override { Leave(other); }
    void OnContactStay(engine::Collider& other) override { Stay(other); }

    void Bind(engine::FieldBinder& binder) override;

    static constexpr float DefaultRefillTime = 1;   // seconds a point takes for a refiller that is no cleaner

protected:
    bool IsPlayer() const;
    static bool IsTimed(IRefillable* point);

    bool isRefilling = false;

private:
    void Enter(engine::Collider& other);
    void Stay(engine::Collider& other);
    void Leave(engine::Collider& other);

    double lastFilledStep = -1;   // fixed step that last advanced the timer
};

}  // namespace Halvane::Brumalo
