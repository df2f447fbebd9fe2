#pragma once
// Stand-in: the least the refill mechanics and a dining guest need of a restaurant table (what it
// needs, where dishes fly, taking one, where the guest sits and pays) until the restaurant lands.
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/world/ARefillable.h"

namespace Halvane::Brumalo {

class Customer;
class SortMoneyInContainer;
class Waiter;

class ShokuTable : public ARefillable {
public:
    int32_t vegetable = 0;                         // dishes still wanted
    int32_t meat = 0;
    engine::Ref<engine::SceneObject> fillTarget;   // where served dishes fly (the table when unset)
    engine::Ref<Waiter> lastWaiter;                // who served the last dish; none for the player
    int fillCalls = 0;
    engine::Ref<engine::Transform> usePos;                 // where the guest sits; the table when unset
    engine::Ref<SortMoneyInContainer> moneyContainer;      // the table's cash pile
    engine::Ref<Customer> usedCustomer;                    // the seated guest

    engine::Vector3 UsePos() const { return usePos ? usePos->position() : transform().position(); }
    bool Using() const { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    void AddOrder(int32_t vegetables, int32_t meats) {
        vegetable = vegetables;
        meat = meats;
    }

    bool NeedRefill() const override { return vegetable > 0 || meat > 0; }
    RefillObjectType NeedObjectType() const;
    engine::SceneObject* FillTarget() const { return fillTarget ? fillTarget.Get() : &gameObject(); }
    void Fill(RefillObjectType refillType, Waiter* waiter);

    void OnCompleted() override {}
    void OnInteract(IInteractable*) override {}
    void DisableInteract() override {}

    void Bind(engine::FieldBinder& binder) override;

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
