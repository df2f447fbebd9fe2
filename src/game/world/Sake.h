#pragma once
// Stand-in: the least the refill mechanics need of the sake station (switching its pick-up
// point off) until the restaurant lands.
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Sake : public engine::Component {
public:
    engine::Ref<engine::Collider> interactCollider;
    engine::Ref<engine::SceneObject> interactArea;   // floor marking

    void EnableInteract();    // volume on, marking shown
    void DisableInteract();   // volume off, marking hidden

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
