#pragma once
// A car on the car park's lane: it drives up the lane by tweening its depth only (x and height
// stay), and when let in crosses the gate line, tilts, rolls to its parking spot and is gone.
// It wears one of its body variants, chosen when it is switched on.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Halvane::Brumalo {

class Car : public engine::Component {
public:
    static constexpr float z1 = -40.5f;              // depth of the gate line crossed when let in
    static constexpr float LaneMoveTime = 2;         // up one place of the lane, OutBack
    static constexpr float GateTime = 0.3f;          // to the gate line, linear
    static constexpr float TiltTime = 0.1f;
    static constexpr float ParkTime = 1;             // to the spot, linear

    engine::Vector3 finishPos;                       // where a let-in car ends; the car park may hand it a spot
    engine::Vector3 slope;                           // the model's tilt while it drives in, degrees
    std::vector<std::string> models;                 // template paths of the body variants
    engine::Ref<engine::Transform> model;            // parent of the chosen body

    void MoveTo(engine::Vector3 destination);
    void MoveIntoParking();
    void DestroyItself();
    void RandomModel();

    void Bind(engine::FieldBinder& binder) override;
    void OnEnable() override { RandomModel(); }
};

}  // namespace Halvane::Brumalo
