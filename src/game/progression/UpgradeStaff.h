#pragma once
// A paid point that raises the area's cleaner or the storage's upgradeable loader to `nextLv`,
// shown only while the staff member stands one level below it; once that level is reached the
// point marks itself completed for good. Its look choice awards no sakura and leaves the camera.
#include "game/progression/AChoosingUpgrade.h"

namespace Halvane::Brumalo {

class UpgradeStaff : public AChoosingUpgrade {
public:
    UpgradeStaff() { type = UpgradeType::UpgradeStaff; }

    static constexpr int32_t VipLookGold = 3;

    StaffType staffType = StaffType::Cleaner;
    uint32_t region = 0;   // authored; not read

    bool CheckToShow() override { return CheckPrerequisite(); }
    // True while the staff member is at nextLv - 1; marks the point completed once it is at nextLv or above.
    bool CheckPrerequisite();

    void ResolveTarget() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Show() override;
    uint32_t FreeSakura() const override { return 0; }
    uint32_t VipSakura() const override { return 0; }
    int32_t VipGold() const override { return VipLookGold; }
    void ApplyChoice(uint32_t option) override;
    void AfterChoice() override;
};

}  // namespace Halvane::Brumalo
