#pragma once
// Stand-in: the least the refill mechanics need of the recycle bin (where thrown items fly, which
// refiller stands at it) until the storage lands.
#include "engine/Ref.h"
#include "game/world/ARefillable.h"

namespace Halvane::Brumalo {

class Refiller;

class Recycle : public ARefillable {
public:
    engine::Ref<engine::SceneObject> fillTarget;   // where thrown items fly (the bin when unset)
    engine::Ref<Refiller> character;               // the refiller now at the bin

    engine::SceneObject* FillTarget() const { return fillTarget ? fillTarget.Get() : &gameObject(); }

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
