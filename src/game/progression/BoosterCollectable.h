#pragma once
// A booster on the floor: the money booster (a sum of cash) or the transport booster (a faster
// ride for some minutes). It stays showTimeS seconds; a player standing still on it for a moment
// (BoosterCollector) opens the offer panel, where it is bought with cash or an advertisement, or
// left. Taken or expired, its object goes inactive, and going inactive orders its own return
// (OrderToCallShowBoosterOffer), so each booster comes back after its cool-down.
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/GameEnums.h"
#include "game/world/ACollectable.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

class BoosterCollector;

class BoosterCollectable : public ACollectable {
public:
    static constexpr const char* BoosterCollectableTag = Tags::BoosterCollectable;

    engine::Ref<engine::Transform> model;     // its first child is the visible look
    BoosterType type = BoosterType::Money;
    std::string titlePopup, content;          // the offer panel's title and text
    float useTimeM = 2;                       // minutes of a ride
    std::string avatar;                       // the panel's picture
    float showTimeS = 30;                     // on the floor, set by SetValue
    float showingTime = 0;                    // left on the floor
    engine::Ref<BoosterCollector> collector;  // whose stand opened the offer
    uint64_t value = 0;                       // cash, or the speed bonus in percent

    BoosterType Type() const { return type; }
    bool OnCollected(ICollector* by) override;   // opens the offer; the booster stays
    void ShowPopup();
    void OnRemove(BoosterCollectable* target);   // the offer was taken
    bool UseCash();                              // the collector pays `value`; false when short
    void LoadVisual(const std::string& templatePath);
    void SetValue(uint64_t valueBonus, float showTime);

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;   // StartCooldown

private:
    engine::Routine CountDown();
};

}  // namespace Halvane::Brumalo
