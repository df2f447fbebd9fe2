#pragma once
// Stand-in: the least the refill mechanics need of a guest (being recognised when it uses a
// supply point) until the guest lands.
#include "engine/Component.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class Customer : public engine::Component, public IInteractable {
public:
    bool IsInteractEnable() const override { return false; }
    void OnInteract(IInteractable*) override {}
    void EnableInteract() override {}
    void DisableInteract() override {}
};

}  // namespace Halvane::Brumalo
