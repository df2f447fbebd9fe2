#pragma once
// Picks up what it touches: the touched object's first interactable is told, and collected when
// it is a collectable.
#include "game/world/AInteractable.h"

namespace Halvane::Brumalo {

class ACollector : public AInteractable, public ICollector {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnContactEnter(engine::Collider& other) override;

protected:
    virtual void Touch(engine::SceneObject* other);
};

}  // namespace Halvane::Brumalo
