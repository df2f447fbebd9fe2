#include "game/staff/Cleaner.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "app/UserData.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/Room.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Cleaner);

void Cleaner::Bind(engine::FieldBinder& b) {
    b.Field("doTaskTime", doTaskTime);
    ObjectDataFields::Bind(b, "Info", Info);
}

void Cleaner::AddMission(Room* room) {
    if (!room) return;
    for (auto& listed : missions)
        if (listed && listed->Info.id == room->Info.id) return;
    missions.emplace_back(room);
}

void Cleaner::UnlockLevel(uint32_t lv, uint32_t visualOption) {
    gameObject().SetActive(true);
    for (uint32_t level = 1; level <= lv; ++level)
        if (auto* info = GameData::Instance()->GetObject(Info.id, level)) info->Unlock();
    Info.lv = lv;
    Info.visualChosen = visualOption;
}

void Cleaner::Upgrade(uint32_t optionVisual) {
    ++Info.lv;
    Info.visualChosen = optionVisual;
    if (auto* info = GameData::Instance()->GetObject(Info.id, Info.lv)) info->Unlock();
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Cleaner, Info.lv, optionVisual}, true);
}

}  // namespace Halvane::Brumalo
