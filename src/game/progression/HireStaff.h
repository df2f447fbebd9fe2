#pragma once
// A paid point that hires a staff member: the cleaner of its area, a loader, a receptionist, a
// waiter or the car-park guard. The camera tour then shows the new hand.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/progression/AUpgrade.h"

namespace Halvane::Brumalo {

class HireStaff : public AUpgrade {
public:
    HireStaff() { type = UpgradeType::HireStaff; }

    engine::Ref<engine::SceneObject> staff;   // the staff member, switched on when hired
    StaffType staffType = StaffType::Cleaner;

    bool CheckToShow() override;              // while the staff member is not there
    void OnCompleted() override;

    void ResolveTarget() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void Show() override;
};

}  // namespace Halvane::Brumalo
