#pragma once
// Places the two boosters on the floor near the player and brings each back after a cool-down.
// Locked until the upgrade flow opens the offers (OpenBoosterOffer, sent again at every start once
// region 1's room order has reached its second step); then both appear at once, and each one,
// when it disappears (taken or expired), orders its own return coolDownTimeS later. The two
// booster objects are reused for ever; only the transport's look is replaced at each appearance.
//
// Placement is a lane and a band along z, ahead of or behind the player by the booster's distance:
//   lane x    nearLaneX south of sideSplitZ, northLaneX north of it; farLaneX instead while the
//             player is west of laneSplitX and area3 is open
//   south     z = pz + dis, or pz - dis when that reaches southTurnZ; a z inside
//             [southBandMin, southBandMax) moves to southBandMax; closer than the gap (4 for money,
//             3 for transport) to the other booster: southGapHigh when the other lies at or below
//             southGapSwitchZ, else southGapLow
//   north     the same with northTurnZ, the band [northBandMin, northBandMax), a gap of 4,
//             northGapSwitchZ, northGapHigh and northGapLow
// The defaults are the map the rule was first written for; the shipped inn authors its own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "game/EventDefine.h"
#include "game/GameEnums.h"

namespace Halvane::Brumalo {

class BoosterCollectable;

class BoosterCtrl : public engine::Component {
public:
    engine::Ref<BoosterCollectable> boosterMoneyCollectable, boosterTransportCollectable;
    std::vector<std::string> transportModels;     // template paths of the transport's looks
    float transportBoosterDis = 5, moneyBoosterDis = 5;
    uint64_t bonusSpeedPercentage = 50;
    float coolDownTimeS = 60;                      // from a booster's disappearance to its return
    float showTimeS = 30;                          // on the floor
    engine::Ref<engine::SceneObject> area3;
    bool openedBoosterOffer = false;
    engine::Ref<engine::Transform> player;
    engine::Vector3 transportBoosterPos, moneyBoosterPos;   // where each was placed last

    // The map's lanes and bands (see above).
    float laneSplitX = -14.375f, nearLaneX = -6.9f, northLaneX = -6.9f, farLaneX = -21.85f;
    float sideSplitZ = -11.1f;
    float southTurnZ = -13, southBandMin = -25, southBandMax = -16, southGapSwitchZ = -20.5f, southGapHigh = -16,
          southGapLow = -25;
    float northTurnZ = 24, northBandMin = 9.5f, northBandMax = 18.5f, northGapSwitchZ = 14, northGapHigh = 18.5f,
          northGapLow = 9.5f;

    static constexpr float MoneyGap = 4, TransportGap = 3, NorthGap = 4;

    void Order(const EventDefine::OrderToCallShowBoosterOffer& e);
    void ShowOffer(BoosterType type);
    void ShowMoneyOffer();
    void ShowTransportOffer();
    engine::Vector3 FindPositionToShowBooster(float dis, bool isMoneyBooster) const;

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void OpenOffers();
};

}  // namespace Halvane::Brumalo
