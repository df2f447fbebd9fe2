#pragma once
// Stand-in: the least the upgrade flow needs of a receptionist (its saved identity and hire) until
// the reception's staff land.
#include "app/ObjectData.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Receptionist : public engine::Component {
public:
    Tesk::ObjectData Info;   // lv 0 until hired

    void Unlock();   // catalogue level 1 unlocked, Info.lv = 1, saved as owned

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
