#include "game/world/Storage.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "game/GameData.h"
#include "game/world/ObjectDataFields.h"
#include "game/world/WallsDown.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Storage);

void Storage::Unlock() {
    if (auto* level = GameData::Instance()->GetObject(Info.id, 1)) level->Unlock();
    Info.lv = 1;
    Tesk::UserData::Inventory().SaveItem({Info.id, ObjectType::Storage, 1, 1}, true);
}

void Storage::ShowToiletPaperStand() {
    if (toiletPaperStand) toiletPaperStand->SetActive(true);
    if (fillToiletTutorialArrow && Tesk::UserData::Inventory().isFillToiletPaperTutorial)
        fillToiletTutorialArrow->SetActive(true);
}

void Storage::OnStart() { TakeDownWalls(hideWalls); }

void Storage::Bind(engine::FieldBinder& b) {
    ObjectDataFields::Bind(b, "Info", Info);
    b.Field("toiletPaperStand", toiletPaperStand);
    b.Field("fillToiletTutorialArrow", fillToiletTutorialArrow);
    b.Field("hideWalls", hideWalls);
}

}  // namespace Halvane::Brumalo
