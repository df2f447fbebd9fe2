#pragma once
// An area's hot-spring bath. A guest sent here joins the line; the bath's routine (ManageOnsen)
// admits the first guest whenever a towel and a bathing place are free: it takes one towel off
// the stack, gives the guest the place and sends it to the changing place and on to the water.
// The VIP guest skips the line and the towel and takes the first place, sending its bather home.
// Every guest entering the bath's own volume pays the fee once onto the bath's cash pile. The
// towels left are saved at every change (SetAmount) and restored at start (GetAmount).
//
// The line holds at most one guest per waiting place, the VIP guest included when it waits in a
// line (a neighbour's bath, or a bath without places): HasRoomInLine.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Customer;
class OnsenSlot;
class RefillByAmount;
class SortMoneyInContainer;

class Onsen : public engine::Component {
public:
    Tesk::ObjectData Info;                                           // lv 1 once owned
    std::string cashTemplate;                                        // template of the fee's cash
    uint32_t useFee = 0;                                             // paid once per guest
    engine::Ref<SortMoneyInContainer> sort;                          // the bath's cash pile
    std::vector<engine::Ref<OnsenSlot>> onsenSlots;                  // bathing places, first first; the first is the VIP's
    engine::Ref<RefillByAmount> tool;                                // the towel stack
    engine::Ref<engine::Transform> center;                           // what bathers and waiting guests face
    std::vector<engine::Ref<engine::SceneObject>> hideWalls;         // the bath's door panel, down while it is open
    std::vector<engine::Ref<engine::Transform>> waitingForSlotPoss;  // waiting places; their count is the line's length
    engine::Ref<engine::Transform> changeClothesPos;                 // where an admitted guest puts the bath towel on
    std::vector<engine::Ref<Customer>> waitingCustomers;             // the line, first first
    engine::Ref<engine::SceneObject> arrow;                          // tutorial pointer; the bath does not read it

    // Already in line, a VIP guest, or room in the line: true; false only when the line is full.
    bool ProgressCustomerUseOnsenRequest(Customer* customer) const;
    // Whether the guest may wait in this line: already in it, or a place is free.
    bool HasRoomInLine(Customer* customer) const;
    // Joins the line once; the position of its place (the last place when the line is overfull).
    engine::Vector3 GetWaitingSlot(Customer* customer);
    OnsenSlot* GetVIPSlot(Customer* customer);            // the first place, taken over; null without places
    void DeleteCustomerFromWaitingQueue(Customer* customer);
    void ArrangeWaitingCustomerQueue();                   // guest i walks to waiting place i
    void PayToUseOnsen();                                 // the fee onto the pile

    void Unlock(bool save);   // switched on; bought (save): with an empty towel stack, saved
    void SaveInventory();
    void GetAmount();         // the saved towel count back on the stack
    void SetAmount();         // the stack's towel count saved
    void BindObject();        // places and stack from the children when the scene leaves them unset

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnEnable() override;                             // takes down hideWalls, starts ManageOnsen
    void OnTriggerEnter(engine::Collider& other) override;   // the fee, once per guest

private:
    engine::Routine ManageOnsen();
    OnsenSlot* FirstFreeSlot() const;
};

}  // namespace Halvane::Brumalo
