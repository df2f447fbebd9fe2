#pragma once
// Stand-in: the least the refill mechanics need of the cleaner (its cleaning time) until the
// staff member lands.
#include <vector>

#include "app/ObjectData.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class Room;

class Cleaner : public engine::Component {
public:
    float doTaskTime = 1;   // seconds to clean one object
    Tesk::ObjectData Info;   // lv 0 until hired
    std::vector<engine::Ref<Room>> missions;   // rooms waiting to be cleaned, first first

    void AddMission(Room* room);                          // once per room id; also before hiring
    void UnlockLevel(uint32_t lv, uint32_t visualOption); // restore: switched on, levels 1..lv, no save
    void Upgrade(uint32_t optionVisual);                  // one level up with the chosen look, saved

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
