#pragma once
// The player's side of the boosters. Standing still on a booster for interactTime opens its offer,
// once: walking off and back arms it again. Every volume of the player that meets the booster
// reports it, so the stand counts down once per physics step while any of them is on it.
//
// A booster stood on while another panel is open waits, instead of opening its offer over that
// panel: the stack's override would close a level-up panel unpaid or a look choice unchosen. So
// does one stood on while the player pays into a point on the same spot: the payer takes what it
// fed from the saved cash only when it stops, so a booster bought meanwhile was paid twice over.
#include <cstdint>
#include <unordered_map>

#include "engine/Ref.h"
#include "game/world/ACollector.h"

namespace Halvane::Brumalo {

class BoosterCollectable;
class PlayerInputCtrl;

class BoosterCollector : public ACollector {
public:
    bool collected = false;                   // the offer was opened from this stand
    engine::Ref<PlayerInputCtrl> player;      // the object's own when unset
    float interactTime = 1;                   // seconds standing still
    float countDownTime = 0;

    bool SpendCash(uint64_t value);           // false, changing nothing, when the cash is short
    static void CollectMoney(uint64_t value); // a money booster taken
    void SpeedUp(uint64_t percent, float minutes);
    void SetCollected(bool value) { collected = value; }

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnContactEnter(engine::Collider& other) override;

private:
    bool Standing() const;                    // the player does not move
    bool Paying() const;                      // the player's payer feeds a point
    std::unordered_map<BoosterCollectable*, int> touching;   // boosters, by how many volumes meet them
    engine::Ref<BoosterCollectable> on;       // the booster being stood on
};

}  // namespace Halvane::Brumalo
