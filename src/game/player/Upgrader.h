#pragma once
// The player's payment zone: while the character stands still on an upgrade point (its feet on
// the point's pad), cash is fed into the point every physics step. The saved cash is written
// once, when the payment stops.
#include <cstdint>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"

namespace Halvane::Brumalo {

class AUpgrade;
class PlayerInputCtrl;

class Upgrader : public engine::Component {
public:
    static constexpr int32_t VibrateEvery = 10;   // steps between light vibrations

    engine::Ref<engine::SceneObject> dropMoneyVfx;   // falling money, shown while paying
    engine::Ref<engine::ui::Label> cashText;         // the cash left while paying
    float duration = 0;                              // authored; the payment does not read it
    bool isPaying = false;
    uint64_t spend = 0;                              // cash per step in this payment
    int32_t vibrateCount = 0;                        // steps since the last vibration
    uint64_t payedMoney = 0;                         // fed so far, not yet taken from the saved cash
    engine::Ref<PlayerInputCtrl> player;             // looked up on this object at first use

    AUpgrade* Paying() const { return upgrade.Get(); }   // the point of the running payment

    void OnTriggerEnter(engine::Collider& other) override { Pay(other); }
    void OnTriggerStay(engine::Collider& other) override { Pay(other); }
    void OnTriggerExit(engine::Collider& other) override;

    void Bind(engine::FieldBinder& binder) override;

private:
    void Pay(engine::Collider& other);
    bool OnPad(const engine::Collider& volume) const;   // the character's feet are over its footprint
    void StartPaying(AUpgrade* point, uint64_t cash);
    void StopPaying();
    bool PlayerMoving();

    engine::Ref<AUpgrade> upgrade;
    double lastStep = -1;   // fixed step already handled: each own volume reports the point
};

}  // namespace Halvane::Brumalo
