#include "game/world/Parking.h"

#include "engine/ComponentRegistry.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Parking);

void Parking::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
}

void Parking::Bind(engine::FieldBinder& b) { ObjectDataFields::Bind(b, "Info", Info); }

}  // namespace Halvane::Brumalo
