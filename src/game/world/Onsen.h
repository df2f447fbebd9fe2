#pragma once
// Stand-in: the least the refill mechanics, the map and the guests need of the bath (its line,
// places and towel count; its door opened once owned) until the facility lands.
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
class OnsenSlot;

class Onsen : public engine::Component {
public:
    int setAmountCalls = 0;   // how often the towel stack asked to save the bath's towel count

    void SetAmount();         // save the towel stack's amount

    Tesk::ObjectData Info;
    std::vector<engine::Ref<OnsenSlot>> onsenSlots;                  // bathing places, first first
    engine::Ref<engine::Transform> center;                           // what bathers and waiting guests face
    std::vector<engine::Ref<engine::Transform>> waitingForSlotPoss;  // waiting places; their count is the line's length
    engine::Ref<engine::Transform> changeClothesPos;
    std::vector<engine::Ref<Customer>> waitingCustomers;             // the line, first first
    int32_t towelAmount = 0;                                         // towels on the stack
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;         // the bath's door panel, down while it is open

    // Already in line, a VIP guest, or room in the line: true; false only when the line is full.
    bool ProgressCustomerUseOnsenRequest(Customer* customer) const;
    engine::Vector3 GetWaitingSlot(Customer* customer);   // joins the line once; its place's position
    OnsenSlot* GetVIPSlot(Customer* customer);            // the first place, taken over; null without places
    void Unlock(bool save);                               // switched on with an empty towel stack
    void GetAmount();                                     // the saved towel count back on the stack

    void OnEnable() override;                             // takes down hideWalls
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
