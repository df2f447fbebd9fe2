#pragma once
// A paid point of the room order that raises a bedroom one level; the chosen look awards sakura
// (2 x the old level + 1, 2 more for the VIP look) and moves the room order on. While the look is
// chosen the camera shows the room (the player stands still); it comes back 0.75 s after.
#include "engine/Ref.h"
#include "game/progression/AChoosingUpgrade.h"

namespace Halvane::Brumalo {

class Room;

class UpgradeRoom : public AChoosingUpgrade {
public:
    UpgradeRoom() { type = UpgradeType::UpgradeRoom; }

    static constexpr uint32_t VipBonusSakura = 2;   // on top of the free looks' award
    static constexpr int32_t VipLookGold = 5;
    static constexpr float ReturnViewDelay = 0.75f;

    engine::Ref<Room> room;
    uint32_t sakuraRewardFree = 0;

    bool CheckToShow() override { return true; }

    void ResolveTarget() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Show() override;   // stays shown, off the camera tour, unless the level is already reached
    void PrepareChoice() override;
    uint32_t FreeSakura() const override { return sakuraRewardFree; }
    uint32_t VipSakura() const override { return sakuraRewardFree + VipBonusSakura; }
    int32_t VipGold() const override { return VipLookGold; }
    void ApplyChoice(uint32_t option) override;
    void AfterChoice() override;
};

}  // namespace Halvane::Brumalo
