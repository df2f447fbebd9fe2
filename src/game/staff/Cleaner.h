#pragma once
// Stand-in: the least the refill mechanics need of the cleaner (its cleaning time) until the
// staff member lands.
#include "engine/Component.h"

namespace Halvane::Brumalo {

class Cleaner : public engine::Component {
public:
    float doTaskTime = 1;   // seconds to clean one object

    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
