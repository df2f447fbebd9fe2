#pragma once
// Stand-in: the least the map needs of the reception desk (switched on at start) and the upgrade
// flow needs (its receptionists restored and hired, special orders opened, its upgrade controller
// enabled at start) until it lands.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class UpgradeCtrl;

class Reception : public engine::Component {
public:
    engine::Ref<UpgradeCtrl> upgradeCtrl;   // enabled once the hired receptionists are back
    bool isOpenSpecialOrder = false;

    bool CanCallSpecialCustomer() const { return isOpenSpecialOrder; }
    void OpenSpecialCustomerMech() { isOpenSpecialOrder = true; }
    void HireMoreReceptionist();            // every switched-on receptionist is owned from now on

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Halvane::Brumalo
