#pragma once
// The recycle bin beside the storage: a refiller standing in its volume throws its top carried
// item in whenever the bin's timer runs out (1 s for the player and the loaders), again and
// again while it stays and carries anything: the bin never counts as refilled. Its floor marking
// shows while the player carries something.
#include "engine/Ref.h"
#include "game/supplies/ARefillable.h"

namespace Halvane::Brumalo {

class Refiller;

class Recycle : public ARefillable {
public:
    engine::Ref<engine::SceneObject> fillTarget;     // where thrown items fly (the bin when unset)
    engine::Ref<Refiller> character;                 // the refiller now at the bin
    engine::Ref<engine::SceneObject> interactArea;   // floor marking

    engine::SceneObject* FillTarget() const { return fillTarget ? fillTarget.Get() : &gameObject(); }

    void SetNeedRefill() override;   // needing (for good), the timer re-armed, the marking shown
    void SetNotNeedRefill();         // the marking hidden
    void OnCompleted() override;     // the refiller's top item thrown in; the timer starts again

    void OnStart() override;         // needs refilling from the start; listens to the player's carrying
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
