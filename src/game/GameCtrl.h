#pragma once
// The game scene's controller. At its first run it starts the background music (or keeps it
// paused when the player switched music off).
#include "engine/Component.h"

namespace Halvane::Brumalo {

class GameCtrl : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Halvane::Brumalo
