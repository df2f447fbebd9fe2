#pragma once
// Something with a box trigger volume that can be switched on and off and is told when touched.
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/world/BoxInteraction.h"

namespace Halvane::Brumalo {

class AInteractable : public engine::Component, public BoxInteraction {
public:
    engine::Vector3 halfSize;                       // authored; no behaviour reads it

    virtual void RemoveSelf();                      // deactivates the object and destroys it

    void Bind(engine::FieldBinder& binder) override;

protected:
    engine::BoxCollider* Box() const override;      // the object's own box when none is set
};

}  // namespace Halvane::Brumalo
