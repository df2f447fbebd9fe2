/*
 * Binds the bin's references on top of the fields ARefillable binds, so the base call has to stay.
 */
#include "game/world/Recycle.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/world/Refiller.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Recycle);

void Recycle::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("fillTarget", fillTarget);
    b.Field("character", character);
}

}  // namespace Halvane::Brumalo
