#pragma once
// Stand-in: the least the upgrade flow needs of the car-park guard (its saved identity and hire)
// until the car park lands.
#include "app/ObjectData.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class SecurityStaff : public engine::Component {
public:
    Tesk::ObjectData Info;   // lv 0 until hired

    void Unlock();       // catalogue level 1 unlocked, Info.lv = 1
    void SaveUnlock();   // saved as owned

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
