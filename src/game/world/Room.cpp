#include "game/world/Room.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Room);

void Room::Bind(engine::FieldBinder& b) { b.Field("lookLeft", lookLeft); }

}  // namespace Halvane::Brumalo
