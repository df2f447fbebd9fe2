/*
 * Registers the toilet and binds its seat position; whether it is taken is not bound.
 */
#include "game/world/Toilet.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Toilet);

void Toilet::Bind(engine::FieldBinder& b) { b.Field("usePos", usePos); }

}  // namespace Halvane::Brumalo
