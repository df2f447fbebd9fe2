#pragma once
// Stand-in: the least the map and a bathing guest need of a bathing place (its spot, who takes it)
// until the bath lands.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/world/IRoom.h"

namespace Halvane::Brumalo {

class Customer;

class OnsenSlot : public engine::Component, public IRoom {
public:
    engine::Ref<Customer> usingCustomer;

    bool CanUse() const override { return !isUsing; }
    bool Using() const override { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    engine::Vector3 UsePos() const override { return transform().position(); }
    ServiceType ServiceOfType() const override { return ServiceType::Onsen; }

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
