#pragma once
// A wall sensor on one side of the player: touching while any trigger volume tagged "Wall"
// overlaps it. Give the sensor its own kinematic body so its messages stay its own.
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class CollisionSide : public engine::Component {
public:
    bool isColliding = false;
    engine::Ref<engine::SceneObject> target;   // the wall touched most recently, still touching

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    void Refresh();
    // Every wall volume touched, so leaving one of two overlapping walls keeps the contact.
    std::vector<engine::Ref<engine::Collider>> walls;
};

}  // namespace Halvane::Brumalo
