#pragma once
// What an object looks like and how it shapes the navigation mesh: a solid of a kind and size
// (centred on the object, oriented with it), a colour, and whether it is floor or an obstacle.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ShapeKind { Box = 0, Cylinder = 1, Capsule = 2, Quad = 3 };

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    Vector3 size = Vector3::One();   // full extents before the object's scale
    Vector3 center;                  // offset from the object, in its local space
    Color color;
    bool walkable = false;           // floors the navigation mesh is built on
    bool obstacle = false;           // walls and furniture cut out of it

    void Bind(FieldBinder& binder) override;
};

}  // namespace engine
