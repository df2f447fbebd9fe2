/*
 * Registers the shape component and fills it from scene data, mapping the kind's text to its enum
 * value and handing the other fields straight to the binder.
 */
#include "engine/Shape.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Shape);

void Shape::Bind(FieldBinder& b) {
    std::string k;
    b.Field("kind", k);
    // Names match exactly, so "Box" with a capital fails.
    if (k == "box" || k.empty()) kind = ShapeKind::Box;
    else if (k == "cylinder") kind = ShapeKind::Cylinder;
    else if (k == "capsule") kind = ShapeKind::Capsule;
    else if (k == "quad") kind = ShapeKind::Quad;
    else b.Fail("kind", "expected box, cylinder, capsule or quad");
    b.Field("size", size);
    b.Field("center", center);
    b.Field("color", color);
    b.Field("walkable", walkable);
    b.Field("obstacle", obstacle);
}

}  // namespace engine
