/*
 * Turns standing still on a booster into one offer, and carries out what the offer costs or gives.
 * Trigger events keep the booster stood on, the physics step runs the wait down, and Touch passes
 * the booster on. The booster later comes back through SpendCash, CollectMoney, SpeedUp and
 * SetCollected.
 */
#include "game/progression/BoosterCollector.h"

#include "app/UserData.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/progression/BoosterCollectable.h"
#include "game/ui/UICtrl.h"
#include "game/player/PlayerInputCtrl.h"
#include "game/player/Upgrader.h"
#include "tesk/EventDispatcher.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterCollector);

using Tesk::UserData;

namespace {

BoosterCollectable* BoosterOf(engine::Collider& volume) {
    if (!volume.gameObject().CompareTag(BoosterCollectable::BoosterCollectableTag)) return nullptr;
    return volume.gameObject().GetComponent<BoosterCollectable>();
}

bool PanelOpen() {
    auto* ui = UICtrl::Existing();
    return ui && ui->HasActiving();
}

}  // namespace

void BoosterCollector::Bind(engine::FieldBinder& b) {
    ACollector::Bind(b);
    b.Field("player", player);
    b.Field("interactTime", interactTime);
}

void BoosterCollector::OnStart() {
    collected = false;
    if (!player) player = GetComponent<PlayerInputCtrl>();
}

bool BoosterCollector::Standing() const { return player && !player->IsMoving(); }

void BoosterCollector::OnTriggerEnter(engine::Collider& other) {
    BoosterCollectable* booster = BoosterOf(other);
    if (!booster) return;
    // Only the first volume to arrive starts the wait; a second one arriving midway must not
    // restart it. With two volumes the count goes 0, 1, 2, and only the exit that brings it back
    // to 0 ends the stand.
    if (touching[booster]++ == 0) {
        on = booster;
        countDownTime = interactTime;
    }
}

bool BoosterCollector::Paying() const {
    auto* payer = GetComponent<Upgrader>();
    return payer && payer->isPaying;
}

void BoosterCollector::OnFixedUpdate() {
    // Each of these only pauses the wait: a player who moves with 0.4 s left, still on the
    // booster, resumes from 0.4 s.
    if (!on || !on->gameObject().activeInHierarchy() || collected || !Standing() || PanelOpen() || Paying()) return;
    countDownTime -= engine::Time::fixedDeltaTime();
    if (countDownTime > 0) return;
    // Set before Touch, so a release through SetCollected during that call is not overwritten.
    collected = true;
    Touch(&on->gameObject());
}

void BoosterCollector::OnTriggerExit(engine::Collider& other) {
    BoosterCollectable* booster = BoosterOf(other);
    if (!booster) return;
    auto it = touching.find(booster);
    if (it == touching.end() || --it->second > 0) return;
    touching.erase(it);
    // The player may already be on another booster, which must stay the current one.
    if (on.Get() == booster) on = nullptr;
    collected = false;
}

void BoosterCollector::OnContactEnter(engine::Collider& other) {
    if (BoosterOf(other) && Standing()) Touch(&other.gameObject());
}

bool BoosterCollector::SpendCash(uint64_t value) {
    const uint64_t cash = UserData::CurrentCash();
    // Checked first because the unsigned subtraction would wrap. Cash equal to the value is enough
    // and leaves 0.
    if (cash < value) return false;
    UserData::SetCash(cash - value, true);
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OnCashSpent{value});
    return true;
}

void BoosterCollector::CollectMoney(uint64_t value) {
    UserData::SetCash(UserData::CurrentCash() + value, true);
    if (auto* bus = Tesk::EventDispatcher::Instance()) bus->Dispatch(EventDefine::OnCashGranted{IncomeSource::Booster, value});
}

// The bonus is a share: 50 % rides 1.5 times as fast (an integer division would give 0).
void BoosterCollector::SpeedUp(uint64_t percent, float minutes) {
    if (player) player->SpeedUp(static_cast<float>(percent) / 100.0f, minutes);
}

}  // namespace Halvane::Brumalo
