/*
 * Switches camera rigs on and off so that the view passes between the player's cameras and the
 * tour camera. Creating a controller stores it in an engine slot, from which the static accessor
 * reads it. The return to the player picks its rig from the player's inRoom flag at that moment,
 * not from the rig that was on before the tour.
 */
#include "game/player/CameraCtrl.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "game/player/PlayerInputCtrl.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CameraCtrl);

namespace {
// The engine's newest controller; a Ref reads null once it is gone, so scenes need no reset.
struct CurrentCtrl {
    engine::Ref<CameraCtrl> ctrl;
};
engine::Ref<CameraCtrl>& Current() { return engine::Engine::Instance().slots().Get<CurrentCtrl>().ctrl; }
}  // namespace

CameraCtrl* CameraCtrl::Instance() { return Current().Get(); }

void CameraCtrl::Bind(engine::FieldBinder& b) {
    b.Field("playerInRoomCam", playerInRoomCam);
    b.Field("playerOutRoomCam", playerOutRoomCam);
    b.Field("tutCam", tutCam);
    b.Field("player", player);
}

void CameraCtrl::OnCreate() {
    // The identity test keeps a controller already in the slot from destroying itself.
    if (CameraCtrl* older = Current().Get(); older && older != this) engine::Destroy(older);
    Current() = this;
}

void CameraCtrl::TurnOnTutCam() {
    if (playerInRoomCam && playerInRoomCam->enabled()) playerInRoomCam->SetEnabled(false);
    else if (playerOutRoomCam && playerOutRoomCam->enabled()) playerOutRoomCam->SetEnabled(false);
    if (tutCam) tutCam->SetEnabled(true);
}

void CameraCtrl::TurnOnPlayerCam() {
    if (tutCam) tutCam->SetEnabled(false);
    const bool inRoom = player && player->inRoom;
    if (inRoom) {
        if (playerInRoomCam) playerInRoomCam->SetEnabled(true);
    } else if (playerOutRoomCam) {
        playerOutRoomCam->SetEnabled(true);
    }
}

}  // namespace Halvane::Brumalo
