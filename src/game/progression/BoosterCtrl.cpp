/*
 * Decides when and where the two boosters appear. Nothing shows until OpenOffers sets the flag;
 * after that, each booster's order starts a delayed ShowOffer, which places the object, fills in
 * its values and activates it. Each placement is stored, because the other booster's next one
 * keeps its distance from it.
 */
#include "game/progression/BoosterCtrl.h"

#include <cmath>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Random.h"
#include "game/progression/BoosterCollectable.h"
#include "game/player/PlayerInputCtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterCtrl);

void BoosterCtrl::Bind(engine::FieldBinder& b) {
    b.Field("boosterMoneyCollectable", boosterMoneyCollectable);
    b.Field("boosterTransportCollectable", boosterTransportCollectable);
    b.Field("transportModels", transportModels);
    b.Field("transportBoosterDis", transportBoosterDis);
    b.Field("moneyBoosterDis", moneyBoosterDis);
    b.Field("bonusSpeedPercentage", bonusSpeedPercentage);
    b.Field("coolDownTimeS", coolDownTimeS);
    b.Field("showTimeS", showTimeS);
    b.Field("area3", area3);
    b.Field("laneSplitX", laneSplitX);
    b.Field("nearLaneX", nearLaneX);
    b.Field("northLaneX", northLaneX);
    b.Field("farLaneX", farLaneX);
    b.Field("sideSplitZ", sideSplitZ);
    b.Field("southTurnZ", southTurnZ);
    b.Field("southBandMin", southBandMin);
    b.Field("southBandMax", southBandMax);
    b.Field("southGapSwitchZ", southGapSwitchZ);
    b.Field("southGapHigh", southGapHigh);
    b.Field("southGapLow", southGapLow);
    b.Field("northTurnZ", northTurnZ);
    b.Field("northBandMin", northBandMin);
    b.Field("northBandMax", northBandMax);
    b.Field("northGapSwitchZ", northGapSwitchZ);
    b.Field("northGapHigh", northGapHigh);
    b.Field("northGapLow", northGapLow);
}

void BoosterCtrl::OnCreate() {
    if (auto* found = engine::Engine::Instance().FindObjectOfType<PlayerInputCtrl>(true)) player = &found->transform();
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OpenBoosterOffer>(this, &BoosterCtrl::OpenOffers);
}

void BoosterCtrl::OnStart() { Tesk::EventDispatcherExtension::AddListener(this, &BoosterCtrl::Order); }

void BoosterCtrl::OpenOffers() {
    // Must precede ShowOffer, which returns at once while the flag is unset.
    openedBoosterOffer = true;
    ShowOffer(BoosterType::Both);
}

void BoosterCtrl::Order(const EventDefine::OrderToCallShowBoosterOffer& e) {
    // Game time: a frozen game brings no booster back.
    if (e.type == BoosterType::Transport) Invoke("ShowOfferTransport", coolDownTimeS, [this] { ShowOffer(BoosterType::Transport); });
    else if (e.type == BoosterType::Money) Invoke("ShowOfferMoney", coolDownTimeS, [this] { ShowOffer(BoosterType::Money); });
}

void BoosterCtrl::ShowOffer(BoosterType type) {
    if (!openedBoosterOffer) return;
    if (type == BoosterType::Money || type == BoosterType::Both) ShowMoneyOffer();
    if (type == BoosterType::Transport || type == BoosterType::Both) ShowTransportOffer();
}

void BoosterCtrl::ShowMoneyOffer() {
    if (!boosterMoneyCollectable) return;
    // When both appear together money goes first, so it is measured against the transport's
    // previous place, and the transport then against this new one.
    moneyBoosterPos = FindPositionToShowBooster(moneyBoosterDis, true);
    boosterMoneyCollectable->transform().SetPosition(moneyBoosterPos);
    boosterMoneyCollectable->SetValue(Tesk::UserData::Inventory().FindTheMostExpensiveUnlocked(), showTimeS);
    // Activation comes last: the booster's OnEnable starts its stay from the showTimeS that
    // SetValue has just stored.
    boosterMoneyCollectable->gameObject().SetActive(true);
}

void BoosterCtrl::ShowTransportOffer() {
    if (!boosterTransportCollectable) return;
    transportBoosterPos = FindPositionToShowBooster(transportBoosterDis, false);
    boosterTransportCollectable->transform().SetPosition(transportBoosterPos);
    // Without any listed looks the booster keeps the model it has.
    if (!transportModels.empty())
        boosterTransportCollectable->LoadVisual(transportModels[engine::Random::Range(0, static_cast<int>(transportModels.size()))]);
    boosterTransportCollectable->SetValue(bonusSpeedPercentage, showTimeS);
    boosterTransportCollectable->gameObject().SetActive(true);
}

engine::Vector3 BoosterCtrl::FindPositionToShowBooster(float dis, bool isMoneyBooster) const {
    const engine::Vector3 at = player ? player->position() : engine::Vector3{};
    const bool farLane = at.x <= laneSplitX && area3 && area3->activeInHierarchy();
    const float pz = at.z;
    // Only z is compared, so the gap is kept even when the two boosters lie in different lanes.
    const float other = isMoneyBooster ? transportBoosterPos.z : moneyBoosterPos.z;
    float z = pz + dis;
    float x = nearLaneX;
    if (pz < sideSplitZ) {
        // Too far ahead, so it goes behind the player. By the defaults, pz -15 gives -10, which
        // passes -13 and becomes -20; the band then moves it to -16.
        if (z >= southTurnZ) z = pz - dis;
        if (z >= southBandMin && z < southBandMax) z = southBandMax;
        // Runs last, since the band may have moved z towards the other booster. By the defaults,
        // pz -30 gives -25, moved to -16; with the other at -18 the distance is 2, so z becomes
        // -25. The switch lies midway between the two fallbacks, which leaves at least 4.5 between
        // the boosters, more than either gap.
        if (std::fabs(other - z) < (isMoneyBooster ? MoneyGap : TransportGap)) z = other <= southGapSwitchZ ? southGapHigh : southGapLow;
    } else {
        x = northLaneX;
        if (z >= northTurnZ) z = pz - dis;
        if (z >= northBandMin && z < northBandMax) z = northBandMax;
        // By the defaults, pz 6 gives 11, which the band moves to 18.5; with the other at 17 the
        // distance is 1.5, so z becomes 9.5.
        if (std::fabs(other - z) < NorthGap) z = other <= northGapSwitchZ ? northGapHigh : northGapLow;
    }
    // The far lane replaces only x; z keeps the result of the player's side.
    return {farLane ? farLaneX : x, 0, z};
}

}  // namespace Halvane::Brumalo
