#pragma once
// Stand-in: the least the refill mechanics need of a bedroom (the object a CleanEvent names)
// until the facility lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Room : public engine::Component {
public:
    bool lookLeft = false;   // the room faces left; the player's room view turns with it

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
