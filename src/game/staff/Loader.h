#pragma once
// Stand-in: the least the upgrade flow needs of a loader (its saved identity, hire and level-up)
// until the loaders and their jobs land.
#include <cstdint>

#include "app/ObjectData.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Loader : public engine::Component {
public:
    Tesk::ObjectData Info;   // lv 0 until hired

    bool IsUnlocked() const { return Info.lv != 0; }
    void UnlockLevel(uint32_t lv, uint32_t visualOption);   // restore: levels 1..lv, no save
    void Upgrade(uint32_t optionVisual);                     // one level up with the chosen look, saved

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
