#pragma once
// Turns with the player's camera: faces the room camera while the player is in a room, the
// overview camera otherwise.
#include "engine/Component.h"
#include "game/EventDefine.h"

namespace Halvane::Brumalo {

class Billboard : public engine::Component {
public:
    // World rotation (50°, y, 0°): y = -45° in a left-facing room, +45° in a right-facing one, 0° outside.
    void ChangeCam(bool inRoom, bool leftSide);

    void OnCreate() override;
    void OnEnable() override;

private:
    void OnEnterRoom(const EventDefine::OnEnterRoom& e);
    void OnExitRoom();
};

}  // namespace Halvane::Brumalo
