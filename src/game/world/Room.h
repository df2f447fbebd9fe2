#pragma once
// Stand-in: the least the refill mechanics need of a bedroom (the object a CleanEvent names)
// until the facility lands.
#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Area;

class Room : public engine::Component {
public:
    bool lookLeft = false;   // the room faces left; the player's room view turns with it
    Tesk::ObjectData Info;   // catalogue identity, level and look
    engine::Ref<Area> area;  // the area the room belongs to
    int checkCanUseCalls = 0;

    void CheckCanUseRoom() { ++checkCanUseCalls; }                 // re-listing as free lands with the room
    void UnlockLevel(uint32_t lv, uint32_t visualOption, bool save); // levels 1..lv unlocked, look set
    void Upgrade(uint32_t optionVisual);                            // one level up, with the chosen look

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
