#pragma once
// The sake station of special orders: its pick-up zone is open (volume on, floor marking shown)
// while a guest waits for sake, from OrderingSake until DoneSakeOrder or until the player takes
// the bottle. Switched on by the scene, it opens only if the desk holds an order not yet served.
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Reception;

class Sake : public engine::Component {
public:
    engine::Ref<engine::Collider> interactCollider;
    engine::Ref<engine::SceneObject> interactArea;   // floor marking
    engine::Ref<Reception> reception;                // the scene's desk when unset

    void EnableInteract();    // volume on, marking shown
    void DisableInteract();   // volume off, marking hidden

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace Halvane::Brumalo
