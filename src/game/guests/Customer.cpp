#include "game/guests/Customer.h"

#include "engine/ComponentRegistry.h"
#include "game/world/OnsenSlot.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Customer);

void Customer::MoveToOnsen(OnsenSlot* slot, engine::Transform* lookAtCenter, engine::Transform* changeClothesPos) {
    usingOnsenSlot = engine::Ref<OnsenSlot>(slot);
    SendTo(Service::Onsen, changeClothesPos ? changeClothesPos->position() : moveTarget, lookAtCenter, false);
}

}  // namespace Halvane::Brumalo
