#pragma once
// Stand-in: the least the refill mechanics need of a restaurant table (what it needs, where dishes
// fly, taking one) until the restaurant lands.
#include "engine/Ref.h"
#include "game/world/ARefillable.h"

namespace Halvane::Brumalo {

class Waiter;

class ShokuTable : public ARefillable {
public:
    int32_t vegetable = 0;                         // dishes still wanted
    int32_t meat = 0;
    engine::Ref<engine::SceneObject> fillTarget;   // where served dishes fly (the table when unset)
    engine::Ref<Waiter> lastWaiter;                // who served the last dish; none for the player
    int fillCalls = 0;

    bool NeedRefill() const override { return vegetable > 0 || meat > 0; }
    RefillObjectType NeedObjectType() const;
    engine::SceneObject* FillTarget() const { return fillTarget ? fillTarget.Get() : &gameObject(); }
    void Fill(RefillObjectType refillType, Waiter* waiter);

    void OnCompleted() override {}
    void OnInteract(IInteractable*) override {}
    void DisableInteract() override {}

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
