#pragma once
// A restaurant table: where the restaurant seats a guest, and a refill point that needs the dishes
// the guest ordered. Its order bubble shows what is still wanted, one line per kind ("x2"), and its
// serving zone is open while anything is. Every dish that arrives is announced (ServedOrder), so
// the restaurant can strike it off its list or a waiter's missions; 5 s after the last one the
// table is free again.
//
// A refiller standing in the zone serves one dish per entry, like at any refill point; the zone is
// opened afresh after each dish, so whoever stands there serves the next one without stepping out.
#include <array>
#include <cstdint>

#include "engine/CapsuleCollider.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "game/guests/ShokuOrder.h"
#include "game/supplies/ARefillable.h"

namespace Halvane::Brumalo {

class Customer;
class SortMoneyInContainer;
class Waiter;

class ShokuTable : public ARefillable {
public:
    static constexpr float FreeAfter = 5;   // seconds from the last dish until the next guest may sit

    engine::Ref<engine::Transform> usePos;                   // where the guest sits; the table when unset
    engine::Ref<engine::SceneObject> fillTarget;             // where served dishes fly; the table when unset
    engine::Ref<engine::CapsuleCollider> capsuleCollider;    // the serving zone; the table's own when unset
    std::array<ShokuOrder, 2> customerOrder{{{RefillObjectType::Vegetable, 0}, {RefillObjectType::Meat, 0}}};
    engine::Ref<SortMoneyInContainer> moneyContainer;        // where the guest pays
    engine::Ref<engine::SceneObject> orderCanvas;            // the order bubble
    engine::Ref<engine::SceneObject> vegetableOrder, meatOrder;        // its two lines
    engine::Ref<engine::ui::Label> vegetableAmountTxt, meatAmountTxt;  // their counts
    bool needFood = false;                                   // NeedRefill when last computed
    engine::Ref<Customer> usedCustomer;                      // the seated guest

    bool Using() const { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    engine::Vector3 UsePos() const { return usePos ? usePos->position() : transform().position(); }
    engine::SceneObject* FillTarget() const { return fillTarget ? fillTarget.Get() : &gameObject(); }

    int32_t Vegetables() const { return customerOrder[0].amount; }
    int32_t Meat() const { return customerOrder[1].amount; }
    int32_t Wanted(RefillObjectType kind) const;   // dishes of the kind still wanted; 0 for other kinds
    bool NeedRefill() const override { return Vegetables() > 0 || Meat() > 0; }
    // FoodBoth while both kinds are wanted, the one kind wanted, else None.
    RefillObjectType NeedObjectType() const;

    // The seated guest orders: shown, and announced as HaveOrder.
    void AddOrder(int32_t vegetables, int32_t meat);
    // One dish of the kind arrives, brought by `waiter` (none: the player); a kind not wanted is refused.
    void Fill(RefillObjectType refillType, Waiter* waiter);
    void UpdateOrderVisual();
    void SetTableFree() { isUsing = false; }

    // Only dishes fill a table: the base point's completion and the guests' touch do nothing.
    void OnCompleted() override {}
    void OnInteract(IInteractable*) override {}
    void DisableInteract() override {}

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;

private:
    void ShowLine(const engine::Ref<engine::SceneObject>& line, const engine::Ref<engine::ui::Label>& count,
                  int32_t amount);

    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
