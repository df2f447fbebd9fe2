#include "game/world/WC.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(WC);

void WC::SetAmount() { ++setAmountCalls; }

void WC::Bind(engine::FieldBinder& b) { b.Field("lookLeft", lookLeft); }

}  // namespace Halvane::Brumalo
