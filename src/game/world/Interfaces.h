/*
 * Declares the abstract roles that objects in the inn play toward each other, so that callers can
 * work with a role instead of a concrete class. The roles do not derive from one another: a class
 * takes on several by inheriting each, and code holding one role reaches another by dynamic_cast.
 * Their virtual destructors let an object be deleted through a role pointer.
 */
#pragma once
// The vocabulary through which things in the inn meet: what can be touched, collected, used,
// refilled, carried and moved. Concrete kinds derive from the abstract components beside this.
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "game/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace Halvane::Brumalo {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool IsInteractEnable() const = 0;
    virtual void OnInteract(IInteractable* other) = 0;
    virtual void EnableInteract() = 0;
    virtual void DisableInteract() = 0;
};

class ICollector;

class ICollectable {
public:
    virtual ~ICollectable() = default;
    // True means taken. CashObject shows the rule: it answers false for a collector that takes no
    // money and when its base refuses, and pays out in neither case.
    virtual bool OnCollected(ICollector* collector) = 0;
};

// Marker of whatever picks collectables up.
class ICollector {
public:
    // The one virtual member makes this type polymorphic, which the dynamic_cast from ICollector
    // to IMoneyCollector in CashObject needs in order to compile.
    virtual ~ICollector() = default;
};

class IMoneyCollector {
public:
    virtual ~IMoneyCollector() = default;
    virtual void CollectMoney(uint64_t value) = 0;
    virtual void SpendMoney(uint64_t value) = 0;
};

class IUseable {
public:
    virtual ~IUseable() = default;
    virtual bool CanUse() const = 0;
    virtual engine::Vector3 UsePos() const = 0;
};

// Declared ahead because the collector and the collected thing name each other in their
// signatures.
class IRefillCollectable;

class IRefillerCollector {
public:
    virtual ~IRefillerCollector() = default;
    virtual int32_t CollectedTotal() const = 0;
    virtual void StartCollect(IRefillCollectable* target) = 0;
    virtual void EndCollect(IRefillCollectable* target) = 0;
};

class IRefillCollectable {
public:
    virtual ~IRefillCollectable() = default;
    virtual RefillObjectType Type() const = 0;
    virtual bool Collected() const = 0;
    virtual bool Filled() const = 0;
    virtual bool CoolingDown() const = 0;
    virtual bool IsForSpecialOrderThing() const = 0;
    virtual void Organize(int32_t order) = 0;
    virtual void BeCollect(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemoveCallback,
                           int32_t order, bool playSFX) = 0;
    virtual void BeFill(engine::SceneObject* target, bool playSFX) = 0;
};

class IRefillable {
public:
    virtual ~IRefillable() = default;
    virtual engine::Vector3 RefillPos() const = 0;
    virtual float RemainingTime() const = 0;
    virtual bool NeedRefill() const = 0;
    virtual bool IsRefilling() const = 0;
    virtual void SetRefillDuration(float remainingTime) = 0;
    virtual void StartCooldown(float duration) = 0;
    virtual void EndCooldown() = 0;
    virtual void OnCooldowning(float step) = 0;
    virtual void OnCompleted() = 0;
};

class IRefiller {
public:
    virtual ~IRefiller() = default;
    virtual float RefillSpeed() const = 0;
    virtual void SetRefillSpeed(float speed) = 0;
    virtual void StartRefill(IRefillable* target) = 0;
    virtual void EndRefill(IRefillable* target) = 0;
    virtual void OnFilling(IRefillable* target) = 0;
};

class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual float MoveSpeed() const = 0;
    virtual void SetMoveSpeed(float speed) = 0;
    // Bot's version records a goal and returns at once, so a caller must test for arrival
    // separately. A speed set through SetMoveSpeed reaches its agent with the next MoveTo.
    virtual void MoveTo(engine::Vector3 target) = 0;
};

}  // namespace Halvane::Brumalo
