#pragma once
// One supply item on a stand that never runs out: taking it leaves a fresh one in its place, which
// can be taken once its cooldown ends. Carried on a stack, it flies to where it is delivered.
#include <functional>
#include <string>

#include "game/world/AInteractable.h"

namespace Halvane::Brumalo {

class RefillCollectable : public AInteractable, public IRefillCollectable {
public:
    RefillObjectType type = RefillObjectType::Towel;
    std::string refillObjectTemplate;          // template path of the replacement item; none when empty
    bool isForSpecialOrderThing = false;       // sake for a special order
    float CDTime = 1;                          // cooldown seconds
    std::function<void(IRefillCollectable*)> onRemoveCallback;

    RefillObjectType Type() const override { return type; }
    bool Collected() const override { return collected; }
    bool Filled() const override { return filled; }
    bool CoolingDown() const override { return coolingDown; }
    bool IsForSpecialOrderThing() const override { return isForSpecialOrderThing; }

    void SetCDState();                         // start a cooldown of CDTime unless one runs
    void Organize(int32_t order) override;     // to its height in the stack
    void BeCollect(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemove, int32_t order,
                   bool playSFX) override;
    void BeCollectForSpecialOrder(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemove,
                                  int32_t order, bool playSFX);
    void BeFill(engine::SceneObject* target, bool playSFX) override;

    void OnStart() override;                   // tags the object "RefillCollectable"
    void Bind(engine::FieldBinder& binder) override;

    static constexpr float StackStep = 0.25f;      // height of one item in a stack
    static constexpr float CollectTime = 0.5f;     // flight onto the stack
    static constexpr float OrganizeTime = 0.2f;
    static constexpr float FillTime = 0.5f;        // flight to where it is delivered
    static constexpr float CarriedYaw = 90;

private:
    void Take(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemove, int32_t order,
              bool turn);
    void MakeReplacement();

    bool coolingDown = false;
    bool collected = false;
    bool filled = false;
};

}  // namespace Halvane::Brumalo
