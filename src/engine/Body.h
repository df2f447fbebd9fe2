#pragma once
// Makes an object (and the volumes below it that have no nearer body) movable and able to report
// trigger and contact messages. Each fixed step a dynamic body moves by velocity x step and slides
// along solid volumes it meets; a kinematic one moves by velocity and is never stopped. Contacts
// do not change `velocity`: whoever drives the body keeps it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Body : public Component {
public:
    Vector3 velocity;
    bool isKinematic = false;

    void Bind(FieldBinder& binder) override;   // velocity, isKinematic
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Physics;
    int physicsIndex = -1;
};

}  // namespace engine
