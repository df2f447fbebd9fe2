#pragma once
// One bathing place of a bath. The bath gives it to the guest it admits (SetUsingCustomer); the
// guest frees it 5 s after it starts bathing, and only while the place is still its own: the VIP
// guest takes the first place over at once (FreeSlotForVIP), sending its bather home.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/facilities/IRoom.h"

namespace Halvane::Brumalo {

class Customer;

class OnsenSlot : public engine::Component, public IRoom {
public:
    engine::Ref<Customer> usingCustomer;   // who holds the place, none when free

    bool CanUse() const override { return !isUsing; }
    bool Using() const override { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    engine::Vector3 UsePos() const override { return transform().position(); }
    ServiceType ServiceOfType() const override { return ServiceType::Onsen; }

    void SetUsingCustomer(Customer* guest);   // taken by this guest
    void FreeOnsenSlot();                     // free again
    // The bather goes home at once with nothing of its visit left pending (its delayed calls would
    // free the place under the VIP and send it home twice); the place is free.
    void FreeSlotForVIP();

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
