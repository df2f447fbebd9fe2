#pragma once
// Hands the view between the player's cameras (room or overview) and the camera tour's camera.
// The newest controller is the instance; an older one is removed when a new one is created.
#include "engine/CameraRig.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class PlayerInputCtrl;

class CameraCtrl : public engine::Component {
public:
    engine::Ref<engine::CameraRig> playerInRoomCam, playerOutRoomCam, tutCam;
    engine::Ref<PlayerInputCtrl> player;

    static CameraCtrl* Instance();   // null when none lives

    // The player's camera that is on goes off (room camera first); the tour camera comes on.
    void TurnOnTutCam();
    // The tour camera goes off; the room camera comes on in a room, else the overview camera.
    void TurnOnPlayerCam();

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;
};

}  // namespace Halvane::Brumalo
