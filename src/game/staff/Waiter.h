#pragma once
// Stand-in: the least the refill mechanics need of the waiter (being told to throw its food
// away) until the staff member lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Waiter : public engine::Component {
public:
    int throwFoodCalls = 0;   // how often a table had nothing it could take

    void ThrowFood();          // carry the load to the recycle bin
};

}  // namespace Halvane::Brumalo
