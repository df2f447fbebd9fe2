#include "game/staff/Loader.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Loader);

void Loader::Bind(engine::FieldBinder& b) { ObjectDataFields::Bind(b, "Info", Info); }

void Loader::UnlockLevel(uint32_t lv, uint32_t visualOption) {
    for (uint32_t level = 1; level <= lv; ++level)
        if (auto* info = GameData::Instance()->GetObject(Info.id, level)) info->Unlock();
    Info.lv = lv;
    Info.visualChosen = visualOption;
}

void Loader::Upgrade(uint32_t optionVisual) {
    ++Info.lv;
    Info.visualChosen = optionVisual;
    if (auto* info = GameData::Instance()->GetObject(Info.id, Info.lv)) info->Unlock();
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Loader, Info.lv, optionVisual}, true);
}

}  // namespace Halvane::Brumalo
