#pragma once
// Turns a Shape into world-space triangles: boxes, cylinders and capsules as closed convex solids
// (normals face away from the centre, so the back half can be culled), quads as a flat two-sided
// rectangle on the object's x-z plane, as the navigation mesh reads them.
#include <vector>

#include "engine/Math.h"
#include "engine/Shape.h"

namespace frontend {

struct MeshTriangle {
    engine::Vector3 a, b, c;
    engine::Vector3 normal;   // unit, outward
    bool twoSided = false;
};

class ShapeMesher {
public:
    static constexpr int RoundSegments = 16;
    static constexpr int CapRings = 3;   // latitude steps of each capsule end

    // Appends the shape's triangles at its object's pose, or at a pose the caller gives.
    static void Append(const engine::Shape& shape, std::vector<MeshTriangle>& out);
    static void AppendSolid(engine::ShapeKind kind, engine::Vector3 size, engine::Vector3 center,
                            engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale,
                            std::vector<MeshTriangle>& out);
};

}  // namespace frontend
