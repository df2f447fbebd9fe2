#pragma once
// Stand-in: the least the refill mechanics need of the waiter (being told to throw its food
// away) and the upgrade flow needs (its saved identity and hire) until the staff member lands.
#include "app/ObjectData.h"
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Waiter : public engine::Component {
public:
    Tesk::ObjectData Info;    // lv 0 until hired
    int throwFoodCalls = 0;   // how often a table had nothing it could take

    void ThrowFood();          // carry the load to the recycle bin
    void Hired();              // catalogue level 1 unlocked, Info.lv = 1, saved as owned

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
