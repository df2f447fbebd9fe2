#include "game/world/Onsen.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Onsen);

void Onsen::SetAmount() { ++setAmountCalls; }

}  // namespace Halvane::Brumalo
