/*
 * Keeps the figure's look and name tag in step with the progress store by re-reading both values
 * on every Apply, at start and on change events.
 */
#include "game/player/PlayerSkin.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/catalogue/GameData.h"
#include "game/ui/PlayerLookChanged.h"
#include "game/world/LookSwap.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(PlayerSkin);

void PlayerSkin::OnStart() {
    Tesk::EventDispatcherExtension::AddListener<UI::PlayerLookChanged>(this, &PlayerSkin::Apply);
    Apply();
}

void PlayerSkin::Apply() {
    if (nameTag) nameTag->SetText(Tesk::UserData::PlayerName());
    const std::string id = Tesk::UserData::SkinUsingID();
    // The name is set before this test, so a rename shows even when the skin is unchanged.
    if (id == wornSkin) return;
    auto* data = GameData::Instance();
    const auto skin = data ? data->SkinData.GetData(id) : std::nullopt;
    if (!skin || !SwapLook(look, skin->model3D, "PlayerSkin")) return;
    // Recorded only after a successful swap, so a failed one is tried again at the next Apply.
    wornSkin = id;
}

void PlayerSkin::Bind(engine::FieldBinder& b) {
    b.Field("look", look);
    b.Field("nameTag", nameTag);
    b.Field("wornSkin", wornSkin);
}

}  // namespace Halvane::Brumalo
