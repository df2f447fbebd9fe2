#pragma once
// Stand-in: the least the refill mechanics, the map and the guests need of the toilet block (its
// line and paper amounts; its door opened once owned) until the facility lands.
#include <array>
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

class WC : public engine::Component {
public:
    int setAmountCalls = 0;   // how often a paper holder asked to save the block's amounts
    bool lookLeft = false;    // the block faces left; the player's room view turns with it

    void SetAmount();         // save the three holders' amounts

    static constexpr size_t LineLimit = 3;   // guests that may wait, whatever the places

    Tesk::ObjectData Info;
    engine::Ref<engine::Transform> center;                             // what waiting guests face
    std::vector<engine::Ref<engine::Transform>> waitingForToiletPoss;  // waiting places, first first
    std::vector<engine::Ref<Customer>> waitingCustomers;               // the line, first first
    std::array<int32_t, 3> paperAmounts{};                             // the three holders
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;           // the block's door panel, down while it is open

    // Already in line or fewer than LineLimit waiting: true.
    bool ProcessCustomerUseSaunaRequest(Customer* customer) const;
    engine::Vector3 GetWaitingSlot(Customer* customer);   // joins the line; its place's position
    void Unlock(bool save);                               // switched on with empty holders
    void GetAmount();                                     // the saved paper amounts back in the holders

    void OnEnable() override;                             // takes down hideWalls
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
