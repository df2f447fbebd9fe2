#pragma once
// A physics volume on an object, oriented and scaled with it (its world form follows the
// transform's pose and its own fields, read at the next fixed step after either changed). Solid volumes stop dynamic bodies;
// triggers only report. Its layer is its object's; pairs form only between layers that meet
// (LayerMatrix.h).
//
// Messages (delivered by Physics during the fixed step, after bodies move):
// - A pair reports when at least one side is a trigger and at least one side has a Body (on the
//   collider's object or its nearest parent): OnTriggerEnter/Stay/Exit. Two solid volumes with a
//   body touching (within Physics::ContactOffset) give OnContactEnter/Stay/Exit.
// - Each message goes to every enabled component of the volume's object and of its body's object,
//   once per component, with the *other* collider as argument.
// - Enter on the first fixed step of overlap, Stay from the next fixed step on (not on the Enter
//   step), Exit on the first fixed step without. Within a step: all Exits, then Enters, then Stays.
// - Switching the volume off or deactivating its object ends its pairs at once (inside that call,
//   or inside a handler right after the message being delivered); destroying it or its object ends
//   them at the next fixed step or at its removal at the end of the frame, whichever comes first.
//   The other side gets Exit, its own side too if its object stays active. Switching it on while
//   it overlaps gives a fresh Enter on the next fixed step.
// - Handlers may switch off, deactivate or destroy anything; messages to what is gone are dropped.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/PhysicsField.h"
#include "engine/PhysicsGeometry.h"

namespace engine {

class Body;

class Collider : public Component {
public:
    PhysicsField<bool> isTrigger = false;

    virtual Volume WorldVolume() const = 0;   // the volume as the transform poses it now
    Body* AttachedBody() const;               // nearest enabled Body on this object or a parent
    bool Overlaps(const Collider& other) const;

    void Bind(FieldBinder& binder) override;  // isTrigger, enabled
    void OnEnable() final;
    void OnDisable() final;

protected:
    // The collider's own fields that shape the volume, so that Physics sees them change.
    virtual std::array<float, 6> LocalShape() const = 0;

private:
    friend class Physics;
    int physicsIndex = -1;   // place in Physics' list while enabled
    uint32_t serial = 0;     // fresh each time it is switched on, so a new overlap is a new pair
};

}  // namespace engine
