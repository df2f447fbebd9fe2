#pragma once
// A place that someone refills: a counted supply point, a room object cleaned by time, a recycle
// bin or a restaurant table. Its timer runs while a refiller stands in it and keeps the time left
// when the refiller walks away.
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/world/AInteractable.h"

namespace Halvane::Brumalo {

class ARefillable : public AInteractable, public IRefillable {
public:
    float refillDuration = 0;                              // seconds of the current timed refill
    engine::Ref<engine::Transform> refillPos;              // where a refiller stands (optional)
    engine::Ref<engine::SceneObject> countDownCleanTime;   // progress ring; its fillable shows the progress
    engine::Ref<engine::SceneObject> countDownClock;       // the clock holding the ring

    bool Completed() const { return completed; }
    bool IsRefilling() const override { return isRefilling; }
    bool NeedRefill() const override { return needRefill; }
    float RemainingTime() const override { return remainTime; }
    engine::Vector3 RefillPos() const override;   // refillPos, else the point's own position

    void OnStart() override;                      // tags the object "Refillable"
    void SetRefillDuration(float duration) override;
    virtual void SetRemainTime();                 // the remaining time restarts at the full duration
    virtual void SetNeedRefill();
    void OnCompleted() override;
    void StartCooldown(float duration) override;
    void EndCooldown() override;
    void OnCooldowning(float step) override;
    virtual void Filled();

    void Bind(engine::FieldBinder& binder) override;

protected:
    virtual bool ShowsClock() const { return false; }   // only timed points show a clock
    void SetRing(float fill);

    bool completed = false;
    bool isRefilling = false;
    bool needRefill = false;
    float remainTime = 0;
};

}  // namespace Halvane::Brumalo
