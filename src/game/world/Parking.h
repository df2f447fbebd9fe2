#pragma once
// Stand-in: the least the map needs of the car park (restored when owned) until the car park lands.
#include "app/ObjectData.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Parking : public engine::Component {
public:
    Tesk::ObjectData Info;

    void Unlock();   // catalogue level 1 unlocked, Info.lv = 1

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
