#include "game/ui/Header.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(Header);

void Header::OnStart() { Tesk::EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &Header::ShowLevel); }

void Header::OnEnable() {
    ShowLevel();
    if (gemItem) gemItem->SetText(std::to_string(Tesk::UserData::CurrentGem()), true);
    if (cashItem) cashItem->SetText(std::to_string(Tesk::UserData::CurrentCash()), true);
}

void Header::ShowLevel() {
    if (levelInfo) levelInfo->SetText(fmt::format("Lv.{}", Tesk::UserData::CurrentSakuraLevel()));
}

void Header::Bind(engine::FieldBinder& b) {
    b.Field("levelInfo", levelInfo);
    b.Field("gemItem", gemItem);
    b.Field("cashItem", cashItem);
}

}  // namespace Halvane::Brumalo::UI
