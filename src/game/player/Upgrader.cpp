/*
 * Moves cash from the player into an upgrade point while the character stands on it. Enter and
 * stay messages both lead to Pay, which feeds at most once per physics step and starts or ends the
 * payment. During a payment the fed amount is held in payedMoney and this class leaves the saved
 * cash alone; StopPaying then settles the difference, announces it and ends the upgrade. A payment
 * has to begin with StartPaying, which resets payedMoney and fixes the amount per step.
 */
#include "game/player/Upgrader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/UserData.h"
#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/progression/AUpgrade.h"
#include "game/ui/GainPopups.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Upgrader);

using Tesk::UserData;

bool Upgrader::PlayerMoving() {
    if (!player) player = GetComponent<PlayerInputCtrl>();
    return player && player->IsMoving();
}

// The point's volume reaches as far as the drawn pad, and the player's interaction volume reaches
// past its feet: the feet must be on the pad, or a player beside a pad (or on the next one) pays it.
bool Upgrader::OnPad(const engine::Collider& volume) const {
    const engine::Volume v = volume.WorldVolume();
    const engine::Vector3 d = transform().position() - v.center;
    // Projecting the offset onto the volume's own axes keeps the test right for a rotated pad;
    // axis 1 is left out, so height does not matter.
    return std::fabs(engine::Vector3::Dot(d, v.axes[0])) <= v.halfExtents.x &&
           std::fabs(engine::Vector3::Dot(d, v.axes[2])) <= v.halfExtents.z;
}

void Upgrader::Pay(engine::Collider& other) {
    if (other.tag() != AUpgrade::UpgradeableTag) return;
    if (!OnPad(other)) {
        // Only the point being paid may end the payment here, or overlapping a neighbouring pad's
        // volume would interrupt it.
        if (isPaying && upgrade.Get() == other.gameObject().GetComponent<AUpgrade>()) StopPaying();
        return;
    }
    const double step = engine::Time::fixedTime();
    if (step == lastStep) return;
    // Marked after the pad test, so a report from a neighbouring pad does not use up the step.
    lastStep = step;

    if (dropMoneyVfx) dropMoneyVfx->transform().LookAt(other.transform().position());

    const uint64_t cash = UserData::CurrentCash();
    if (cash == 0) return;
    auto* point = other.gameObject().GetComponent<AUpgrade>();
    if (!point) return;

    if (PlayerMoving()) {
        if (isPaying) StopPaying();
        return;
    }
    if (!isPaying && point->MoneyRemaining() > 0) StartPaying(point, cash);
    if (!isPaying) return;

    // Saturating: something else may have lowered the cash below what this payment has fed.
    const uint64_t left = cash > payedMoney ? cash - payedMoney : 0;
    // The smallest limit wins: spend 40, 25 remaining and 100 left feeds 25, so neither the price
    // nor the cash is overrun.
    const uint64_t fed = std::min({spend, point->MoneyRemaining(), left});
    point->OnUpgrading(fed);
    payedMoney += fed;
    if (cashText) cashText->SetText(std::to_string(left - fed));

    if (vibrateCount == VibrateEvery - 1) {
        if (auto* sfx = Tesk::SFX::Instance()) sfx->Vibrate(false);
        vibrateCount = 0;
    } else {
        ++vibrateCount;
    }

    if (point->MoneyRemaining() == 0) {
        StopPaying();
        if (auto* sfx = Tesk::SFX::Instance()) sfx->PlaySound(Tesk::SoundEvent::UpgradeDone, 1, false);
        if (auto* popups = GetComponent<GainPopups>()) popups->BurstAt(other.transform().position());
    } else if (payedMoney >= cash) {
        StopPaying();
    }
}

void Upgrader::StartPaying(AUpgrade* point, uint64_t cash) {
    upgrade = point;
    vibrateCount = 0;
    isPaying = true;
    payedMoney = 0;
    point->StartUpgrade();
    if (dropMoneyVfx) dropMoneyVfx->SetActive(true);
    if (auto* sfx = Tesk::SFX::Instance()) sfx->PlaySound(Tesk::SoundEvent::SpendMoney, 1, true, true);

    // Single precision on purpose: a payment always takes about the same number of steps.
    const uint64_t budget = std::min(point->InitMoney(), cash);
    // The integer division comes first: budget 1000 gives 333, and with a 0.02 s deltaTime the sum
    // 7.66 is truncated to 7 per step. The added 1 keeps spend at 1 or more for tiny budgets.
    const float perStep = engine::Time::deltaTime() * static_cast<float>(budget / 3) + 1.0f;
    spend = static_cast<uint64_t>(perStep);
}

void Upgrader::StopPaying() {
    isPaying = false;
    if (dropMoneyVfx) dropMoneyVfx->SetActive(false);
    if (auto* sfx = Tesk::SFX::Instance()) sfx->StopCurrentSound();
    // Read again because the cash may have changed during the payment; subtracting from the fresh
    // value preserves that change, and the floor of 0 prevents unsigned wrap-around.
    const uint64_t cash = UserData::CurrentCash();
    UserData::SetCash(cash > payedMoney ? cash - payedMoney : 0, true);
    if (payedMoney) Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnCashPaid{payedMoney});
    payedMoney = 0;
    if (auto* point = upgrade.Get()) point->EndUpgrade();
}

void Upgrader::OnTriggerExit(engine::Collider& other) {
    if (other.tag() != AUpgrade::UpgradeableTag) return;
    if (UserData::CurrentCash() != 0 && isPaying) StopPaying();
}

void Upgrader::Bind(engine::FieldBinder& b) {
    b.Field("dropMoneyVfx", dropMoneyVfx);
    b.Field("cashText", cashText);
    b.Field("duration", duration);
    b.Field("isPaying", isPaying);
    b.Field("spend", spend);
    b.Field("vibrateCount", vibrateCount);
    b.Field("payedMoney", payedMoney);
    b.Field("player", player);
}

}  // namespace Halvane::Brumalo
