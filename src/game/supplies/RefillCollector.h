#pragma once
// A carried stack of supply items (the player's, a loader's, a waiter's): standing at a stand
// yields one item every cooldown until the stack is full.
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/world/AInteractable.h"
#include "game/supplies/RefillCollectable.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

class RefillCollector : public AInteractable, public IRefillerCollector {
public:
    static constexpr const char* RefillCollectableTag = Tags::RefillCollectable;

    int32_t maxTarget = 1;                                  // items it can carry
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> collectPoint;            // stack base
    std::vector<engine::Ref<RefillCollectable>> collecteds;   // carried items, bottom first

    int32_t CollectedTotal() const override { return static_cast<int32_t>(collecteds.size()); }
    // Items carried or still flying onto the stack; what maxTarget limits.
    int32_t CountWithIncoming() const { return CollectedTotal() + static_cast<int32_t>(incoming.size()); }
    int32_t CountWithIncoming(RefillObjectType type) const;   // of one kind
    int32_t Carried(RefillObjectType type) const;             // on the stack, of one kind
    void StartCollect(IRefillCollectable* target) override;   // one pick-up attempt
    void EndCollect(IRefillCollectable*) override {}           // an attempt has nothing to end

    RefillCollectable* GetObject(RefillObjectType type) const;   // the topmost of the type
    RefillCollectable* GetLastObject();
    bool FindObjectByTypeInCollecteds(RefillObjectType type) const;
    RefillCollectable* GetObjectFromCollectedsByType(RefillObjectType type) const;   // the lowest
    void ReOrganize();
    void OnRemove(IRefillCollectable* item);

    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    void OnTriggerStay(engine::Collider& other) override { Stay(other); }
    void OnContactEnter(engine::Collider& other) override { Enter(other); }
    void OnContactStay(engine::Collider& other) override { Stay(other); }
    void OnDisable() override;

    void Bind(engine::FieldBinder& binder) override;

    static constexpr const char* GrabState = "Grab";
    static constexpr float LandTime = 0.5f;   // real seconds before a picked item counts as carried

private:
    void Enter(engine::Collider& other);
    void Stay(engine::Collider& other);
    engine::Routine Land(engine::Ref<RefillCollectable> item);
    void Adopt(RefillCollectable* item);
    bool IsPlayer() const;
    bool Holds(const RefillCollectable* item) const;
    bool Incoming(const RefillCollectable* item) const;
    engine::SceneObject* StackBase();

    std::vector<engine::Ref<RefillCollectable>> incoming;   // taken, still flying onto the stack
};

}  // namespace Halvane::Brumalo
