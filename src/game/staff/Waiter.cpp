#include "game/staff/Waiter.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Waiter);

void Waiter::ThrowFood() { ++throwFoodCalls; }

}  // namespace Halvane::Brumalo
