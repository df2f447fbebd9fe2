#include "game/staff/Cleaner.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Cleaner);

void Cleaner::Bind(engine::FieldBinder& b) { b.Field("doTaskTime", doTaskTime); }

}  // namespace Halvane::Brumalo
