#include "game/staff/SecurityStaff.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(SecurityStaff);

void SecurityStaff::Bind(engine::FieldBinder& b) { ObjectDataFields::Bind(b, "Info", Info); }

void SecurityStaff::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
}

void SecurityStaff::SaveUnlock() {
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Security, Info.lv, 1}, true);
}

}  // namespace Halvane::Brumalo
