#pragma once
// Stand-in: the least the map needs of the restaurant (its waiting line, capacity and restore)
// and the upgrade flow needs (its walls opened, its waiters restored and hired, its controller enabled at
// start) until the restaurant lands.
#include <cstdint>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Customer;
class UpgradeCtrl;

class Restaurant : public engine::Component {
public:
    static constexpr int32_t MinWaitingPosAmount = 6;

    Tesk::ObjectData Info;
    std::vector<engine::Ref<engine::Transform>> waitingPoss;   // spot i belongs to guest i of the line
    engine::Ref<engine::Transform> lookAtTarget;               // what waiting guests face
    std::vector<engine::Ref<Customer>> waitingCustomers;       // first come first
    int32_t availableWaitingPosAmount = MinWaitingPosAmount;
    engine::Ref<UpgradeCtrl> upgradeCtrl;                      // enabled once the hired waiters are back
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;   // hidden whenever the restaurant is on

    int32_t WaitingPosAmount() const { return availableWaitingPosAmount; }
    void SetWaitingPosAmount(int32_t amount);   // only ever raises

    // Already waiting: true; waiting area full: false; otherwise whether the restaurant is active.
    bool ProcessCustomerHaveMealRequest(Customer* customer) const;
    engine::Vector3 GetWaitingSlot(Customer* customer);   // queues the guest; its spot's position
    void Unlock();                                        // catalogue level 1 unlocked, Info.lv = 1
    void HireWaiter();                                    // every switched-on waiter is hired

    void OnEnable() override;
    void OnStart() override;

    void Bind(engine::FieldBinder& binder) override;

private:
    bool IsWaiting(const Customer* customer) const;
};

}  // namespace Halvane::Brumalo
