#pragma once
// Stand-in: the least the refill mechanics need of a guest (being recognised when it uses a
// supply point) until the guest lands.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/GameEnums.h"
#include "game/world/Interfaces.h"

namespace Halvane::Brumalo {

class OnsenSlot;
class Room;

class Customer : public engine::Component, public IInteractable {
public:
    bool IsInteractEnable() const override { return false; }
    void OnInteract(IInteractable*) override {}
    void EnableInteract() override {}
    void DisableInteract() override {}

    engine::Ref<Room> usingRoom;                 // set at check-in, kept for the whole visit
    Service usingService = Service::None;        // where the guest was sent
    engine::Vector3 moveTarget;                  // the last place it was sent to
    engine::Ref<engine::Transform> lookAt;       // what it faces there
    engine::Ref<OnsenSlot> usingOnsenSlot;
    bool isWaiting = false;

    // Sent to a line: walk there and wait, facing lookAt.
    void GoToOnsen(engine::Vector3 pos, engine::Transform* lookAtTarget) { SendTo(Service::Onsen, pos, lookAtTarget, true); }
    void GoToWC(engine::Vector3 pos, engine::Transform* lookAtTarget) { SendTo(Service::Toilet, pos, lookAtTarget, true); }
    void GoToRestaurant(engine::Vector3 pos, engine::Transform* lookAtTarget) { SendTo(Service::Restaurant, pos, lookAtTarget, true); }
    // Straight to a bathing place, by way of the changing place.
    void MoveToOnsen(OnsenSlot* slot, engine::Transform* lookAtCenter, engine::Transform* changeClothesPos);

private:
    void SendTo(Service service, engine::Vector3 pos, engine::Transform* target, bool waiting) {
        usingService = service;
        moveTarget = pos;
        lookAt = engine::Ref<engine::Transform>(target);
        isWaiting = waiting;
    }
};

}  // namespace Halvane::Brumalo
