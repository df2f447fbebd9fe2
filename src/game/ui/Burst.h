#pragma once
// A short burst where a paid point was completed: the object's children fly out from the middle
// along where they stand, up and down again, shrinking away; then the object is removed.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Halvane::Brumalo {

class Burst : public engine::Component {
public:
    float spread = 1.6f;     // metres each piece flies out
    float height = 1.2f;     // top of the arc
    float duration = 0.7f;   // game seconds

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    struct Piece {
        engine::Transform* transform;
        engine::Vector3 out, scale;
    };
    std::vector<Piece> pieces;
    float age = 0;
};

}  // namespace Halvane::Brumalo
