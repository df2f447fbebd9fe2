/*
 * Writes the stored gem and cash amounts into two labels on each enable; nothing here listens for
 * changes, so an amount that changes in between waits for the next enable.
 */
#include "game/ui/Header.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(Header);

void Header::OnEnable() {
    if (gemItem) gemItem->SetText(std::to_string(Tesk::UserData::CurrentGem()), true);
    if (cashItem) cashItem->SetText(std::to_string(Tesk::UserData::CurrentCash()), true);
}

void Header::Bind(engine::FieldBinder& b) {
    b.Field("levelInfo", levelInfo);
    b.Field("gemItem", gemItem);
    b.Field("cashItem", cashItem);
}

}  // namespace Halvane::Brumalo::UI
