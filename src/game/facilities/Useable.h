#pragma once
// A place in a room that a guest uses while it is clean.
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "game/world/AInteractable.h"

namespace Halvane::Brumalo {

enum class ObjectStatus { Dirty = 0, Clean = 1 };

class Useable : public AInteractable, public IUseable {
public:
    engine::Ref<engine::Transform> usePos;          // optional marker of the use position
    engine::Ref<engine::Collider> useableCollider;
    ObjectStatus Status = ObjectStatus::Clean;

    void OnInteract(IInteractable* other) override;
    bool CanUse() const override { return Status == ObjectStatus::Clean; }
    engine::Vector3 UsePos() const override;
    void Cleaned();    // clean again, volume on
    void SetDirty();   // the volume is left as it is

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
