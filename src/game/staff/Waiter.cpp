#include "game/staff/Waiter.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Waiter);

void Waiter::Bind(engine::FieldBinder& b) { ObjectDataFields::Bind(b, "Info", Info); }

void Waiter::ThrowFood() { ++throwFoodCalls; }

void Waiter::Hired() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Waiter, 1, 1}, true);
}

}  // namespace Halvane::Brumalo
