#pragma once
// The interactable contract over a box trigger volume, written once: interaction is enabled while
// the box is, switched on and off with it, and a touch does nothing of itself. The touchable
// things (AInteractable) and the staff whose volume their refiller works through (cleaners,
// waiters, loaders) share it; a kind that reacts to a touch overrides OnInteract.
#include "engine/BoxCollider.h"
#include "engine/Ref.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class BoxInteraction : public IInteractable {
public:
    engine::Ref<engine::BoxCollider> boxCollider;

    bool IsInteractEnable() const override;   // true while the box volume is enabled
    void OnInteract(IInteractable*) override {}
    void EnableInteract() override;
    void DisableInteract() override;

protected:
    // The box to switch; a kind may look it up on first use.
    virtual engine::BoxCollider* Box() const { return boxCollider.Get(); }
};

}  // namespace Halvane::Brumalo
