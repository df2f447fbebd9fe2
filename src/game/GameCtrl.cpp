/*
 * Registers the component; at start, a missing sound player is accepted, otherwise the music
 * setting decides between playing and pausing.
 */
#include "game/GameCtrl.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(GameCtrl);

void GameCtrl::OnStart() {
    auto* sfx = Tesk::SFX::Instance();
    if (!sfx) return;
    if (Tesk::SFX::MusicEnable()) sfx->PlayBgMusic(Tesk::SoundEvent::BGM, 1);
    else sfx->PauseBgMusic();
}

}  // namespace Halvane::Brumalo
