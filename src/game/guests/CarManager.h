#pragma once
// Makes a car at the lane's entrance for every free car waiting place the car park announces
// (OnHavingEmptyCarWaitingSlot, heard while enabled) and announces it (OnHavingCarComing).
// Without a car park in the scene nobody asks, and no car comes.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Car;

class CarManager : public engine::Component {
public:
    engine::Ref<engine::Transform> spawnPos;   // the lane's entrance
    std::string carTemplate;

    Car* Spawn();   // null when the template is missing (logged)

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEmptyWaitingSlot() { Spawn(); }
};

}  // namespace Halvane::Brumalo
