#pragma once
// Stand-in: the least the map needs of a bathing place (taken by the VIP guest) until the bath lands.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Customer;

class OnsenSlot : public engine::Component {
public:
    engine::Ref<Customer> usingCustomer;

    bool Using() const { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
