/*
 * Changes a room's level and look, unlocking catalogue entries as the level in Info moves.
 * UnlockLevel goes straight to a given level and saves on request, while Upgrade climbs one level
 * and saves each time.
 */
#include "game/world/Room.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "app/UserData.h"
#include "game/GameData.h"
#include "game/world/Area.h"
#include "game/world/ObjectDataFields.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Room);

void Room::Bind(engine::FieldBinder& b) {
    b.Field("lookLeft", lookLeft);
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("area", area);
}

void Room::UnlockLevel(uint32_t lv, uint32_t visualOption, bool save) {
    // Runs up to and including lv: 3 unlocks levels 1, 2 and 3, and 0 unlocks none.
    for (uint32_t level = 1; level <= lv; ++level)
        if (auto* info = GameData::Instance()->GetObject(Info.id, level)) info->Unlock();
    Info.lv = lv;
    Info.visualChosen = visualOption;
    if (save) Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Room, Info.lv, 1}, true);
}

void Room::Upgrade(uint32_t optionVisual) {
    // Raised first, because the lookup and the save below both use the new level: from 1, level 2
    // is unlocked and stored.
    ++Info.lv;
    if (auto* info = GameData::Instance()->GetObject(Info.id, Info.lv)) info->Unlock();
    Info.visualChosen = optionVisual;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Room, Info.lv, optionVisual}, true);
}

}  // namespace Halvane::Brumalo
