#pragma once
// A supply point that holds a number of items: a bath's towel stack (refilled item by item) or a
// toilet's paper holder (refilled when empty). Guests use it through its box volume; refillers
// deliver through its separate delivery volume, which is open only while it needs supplies.
#include <vector>

#include "engine/Collider.h"
#include "engine/Ref.h"
#include "game/supplies/ARefillable.h"

namespace Halvane::Brumalo {

class WC;
class Onsen;

class RefillByAmount : public ARefillable {
public:
    int32_t useTimePerObject = 0;                       // authored; the refill logic does not read it
    int32_t fillAmountPerObject = 1;                    // units one delivered item adds
    int32_t needAmount = 1;                             // items that make it full
    std::vector<engine::Ref<engine::SceneObject>> visualObjects;   // towel places, or the one paper roll
    int32_t remainAmount = 0;                           // units left
    RefillObjectType type = RefillObjectType::Towel;    // the supply it takes
    engine::Ref<engine::SceneObject> fillTarget;        // where delivered items fly (the point when unset)
    engine::Ref<engine::SceneObject> refillTarget;      // position announced in refill requests
    engine::Ref<engine::SceneObject> needRefillIcon;
    engine::Ref<engine::SceneObject> refillAreaIcon;
    engine::Ref<engine::Collider> refillCollider;       // the delivery volume
    engine::Ref<engine::SceneObject> arrow;             // tutorial pointer (optional)
    bool refillContinuous = false;                      // towel stack: true; toilet place: false
    engine::Ref<WC> parent;                             // owning toilet block, found at start
    engine::Ref<Onsen> onsenParent;                     // owning bath when there is no toilet block
    bool isShowingNeedRefill = false;
    int32_t topStackTowel = 0;                          // towel places, from index 0, that are empty

    int32_t Capacity() const { return fillAmountPerObject * needAmount; }
    int32_t RemainAmount() const { return remainAmount; }
    void SetRemainAmount(int32_t amount);               // kept within 0..capacity; a toilet place re-checks
    bool NeedRefill() const override;
    int32_t NeedRefillAmount() const;
    bool CanUse() const { return remainAmount > 0; }
    RefillObjectType NeedType() const { return type; }
    engine::SceneObject* FillTarget() const;
    bool IsInteractVolume(const engine::Collider& volume) const;   // the box volume guests touch

    void OnTakeTowel();                                 // a bath gave a guest a towel: shown gone, saved, checked
    void InitStackTowel();                              // rebuild the stack from the amount
    void UpdateVisual();
    void CheckNeedRefillWCPaper();
    void CheckNeedRefillTowel();
    void CallNeedRefill();
    void Fill();                                        // one delivered item arrived

    void OnStart() override;
    void OnInteract(IInteractable* other) override;
    void OnCompleted() override;
    void OnCooldowning(float) override {}               // a counted point has no timer

    void Bind(engine::FieldBinder& binder) override;

    static constexpr float TowelCheckDelay = 1;   // after a guest takes a towel
    static constexpr float PaperCheckDelay = 5;   // after a guest uses paper

private:
    void ShowNeedRefill();
    void HideNeedRefill();
    void SetIcons(bool shown);
    void SetDeliveryVolume(bool on);
    void SaveOwnerAmounts();
    void HideTakenTowels();                             // while it shows more towels than it holds
    void ScheduleTowelCheck();                          // once, TowelCheckDelay from the first ask
    int32_t PlaceCount() const { return static_cast<int32_t>(visualObjects.size()); }
};

}  // namespace Halvane::Brumalo
