#pragma once
// Something with a box trigger volume that can be switched on and off and is told when touched.
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class AInteractable : public engine::Component, public IInteractable {
public:
    engine::Ref<engine::BoxCollider> boxCollider;   // looked up on the object at first use when not set
    engine::Vector3 halfSize;                       // authored; no behaviour reads it

    bool IsInteractEnable() const override;         // true while the box volume is enabled
    void OnInteract(IInteractable* other) override;
    void EnableInteract() override;
    void DisableInteract() override;
    virtual void RemoveSelf();                      // deactivates the object and destroys it

    void Bind(engine::FieldBinder& binder) override;

protected:
    engine::BoxCollider* Box() const;
};

}  // namespace Halvane::Brumalo
