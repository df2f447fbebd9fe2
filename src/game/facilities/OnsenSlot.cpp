#include "game/facilities/OnsenSlot.h"

#include "engine/ComponentRegistry.h"
#include "game/guests/Customer.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(OnsenSlot);

void OnsenSlot::SetUsingCustomer(Customer* guest) {
    usingCustomer = guest;
    isUsing = true;
}

void OnsenSlot::FreeOnsenSlot() {
    usingCustomer = nullptr;
    isUsing = false;
}

void OnsenSlot::FreeSlotForVIP() {
    if (Customer* bather = usingCustomer.Get()) {
        bather->CancelPending();
        bather->TurnOffHalo();   // its own delayed call to do so is gone too
        bather->GoHome();
    }
    FreeOnsenSlot();
}

}  // namespace Halvane::Brumalo
