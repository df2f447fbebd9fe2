/*
 * Builds triangles in a shape's local space and moves each to world space as it is emitted.
 * AppendSolid picks the corners or rings for the kind, Lathe turns rings into quads, and Emitter
 * splits quads into triangles, drops empty ones and orients the normals. Results are added to the
 * caller's vector, which is not cleared, so several shapes can share one.
 */
#include "frontend/desktop/ShapeMesher.h"

#include <array>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace frontend {

namespace {

using engine::Vector3;

// Holds the pose and a reference to the output, so it must not outlive that vector. Points are
// scaled first, then rotated, then moved.
struct Emitter {
    Vector3 position;
    engine::Quaternion rotation;
    Vector3 scale;
    Vector3 center;     // the shape's local centre
    Vector3 worldCenter;
    std::vector<MeshTriangle>& out;

    Vector3 World(Vector3 local) const { return position + rotation * Vector3::Scale(scale, center + local); }

    void Tri(Vector3 a, Vector3 b, Vector3 c, bool twoSided = false) {
        MeshTriangle t{World(a), World(b), World(c), {}, twoSided};
        Vector3 n = Vector3::Cross(t.b - t.a, t.c - t.a);
        float m = n.Magnitude();
        // m is twice the triangle's world area; returning here also avoids dividing by zero below.
        if (m < 1e-9f) return;   // degenerate (a capsule's pole)
        n = n / m;
        Vector3 mid = (t.a + t.b + t.c) / 3.0f;
        // Outward means away from the centre, so callers may pass corners in either winding. This
        // holds only for convex solids around worldCenter. The vertex order itself is not changed.
        if (!twoSided && Vector3::Dot(n, mid - worldCenter) < 0) n = -n;
        // A flat quad has no outside, so its normal is turned to the upper side.
        if (twoSided && n.y < 0) n = -n;
        t.normal = n;
        out.push_back(t);
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, bool twoSided = false) {
        Tri(a, b, c, twoSided);
        Tri(a, c, d, twoSided);
    }
};

// Built once, on first use. The extra last entry closes the circle, so Lathe can read i + 1
// without wrapping.
const std::array<std::pair<float, float>, ShapeMesher::RoundSegments + 1>& Circle() {
    static const auto table = [] {
        std::array<std::pair<float, float>, ShapeMesher::RoundSegments + 1> t{};
        for (int i = 0; i <= ShapeMesher::RoundSegments; ++i) {
            float a = 2 * engine::Pi * static_cast<float>(i) / ShapeMesher::RoundSegments;
            t[i] = {std::cos(a), std::sin(a)};
        }
        return t;
    }();
    return table;
}

// A solid of revolution about y made of rings (height, radius factor), bottom to top.
void Lathe(Emitter& e, const std::vector<std::pair<float, float>>& rings, float rx, float rz) {
    const auto& circle = Circle();
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        auto [y0, f0] = rings[r];
        auto [y1, f1] = rings[r + 1];
        for (int i = 0; i < ShapeMesher::RoundSegments; ++i) {
            auto [c0, s0] = circle[i];
            auto [c1, s1] = circle[i + 1];
            Vector3 a{c0 * rx * f0, y0, s0 * rz * f0}, b{c1 * rx * f0, y0, s1 * rz * f0};
            Vector3 c{c1 * rx * f1, y1, s1 * rz * f1}, d{c0 * rx * f1, y1, s0 * rz * f1};
            // Where a ring has factor 0, two corners coincide and Tri drops one half of the quad.
            e.Quad(a, b, c, d);
        }
    }
}

}  // namespace

void ShapeMesher::Append(const engine::Shape& shape, std::vector<MeshTriangle>& out) {
    const engine::Transform& t = shape.transform();
    AppendSolid(shape.kind, shape.size, shape.center, t.position(), t.rotation(), t.lossyScale(), out);
}

void ShapeMesher::AppendSolid(engine::ShapeKind kind, Vector3 size, Vector3 center, Vector3 position,
                              engine::Quaternion rotation, Vector3 scale, std::vector<MeshTriangle>& out) {
    Emitter e{position, rotation, scale, center, {}, out};
    // Must come before the first Tri, which needs it to orient normals.
    e.worldCenter = e.World({});
    const Vector3 h = size * 0.5f;
    switch (kind) {
    case engine::ShapeKind::Box: {
        Vector3 p[8];
        // Bits 0, 1 and 2 of i choose +x, +y and +z, so p[5] is (+x, -y, +z).
        for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        // Corners must run round the face: 0, 1, 3, 2. Plain index order would make the two
        // triangles overlap.
        e.Quad(p[0], p[1], p[3], p[2]);   // -z
        e.Quad(p[4], p[5], p[7], p[6]);   // +z
        e.Quad(p[0], p[2], p[6], p[4]);   // -x
        e.Quad(p[1], p[3], p[7], p[5]);   // +x
        e.Quad(p[0], p[1], p[5], p[4]);   // -y
        e.Quad(p[2], p[3], p[7], p[6]);   // +y
        break;
    }
    case engine::ShapeKind::Quad:
        // Lies at local y = 0, so the size's y has no effect.
        e.Quad({-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}, true);
        break;
    case engine::ShapeKind::Cylinder:
        // Three bands: bottom cap, wall, top cap. The repeated heights keep the rims sharp.
        Lathe(e, {{-h.y, 0}, {-h.y, 1}, {h.y, 1}, {h.y, 0}}, h.x, h.z);
        break;
    case engine::ShapeKind::Capsule: {
        // Round ends as tall as the narrower radius allows; a short capsule is a sphere.
        const float ry = std::min({h.x, h.z, h.y});
        // For size 1 x 2 x 1, ry is 0.5: the lower end spans -1 to -0.5, the upper 0.5 to 1, and
        // the band between them is the wall.
        std::vector<std::pair<float, float>> rings;
        for (int k = 0; k <= CapRings; ++k) {
            float a = -0.5f * engine::Pi + 0.5f * engine::Pi * static_cast<float>(k) / CapRings;
            rings.push_back({-h.y + ry + std::sin(a) * ry, std::cos(a)});
        }
        for (int k = 0; k <= CapRings; ++k) {
            float a = 0.5f * engine::Pi * static_cast<float>(k) / CapRings;
            rings.push_back({h.y - ry + std::sin(a) * ry, std::cos(a)});
        }
        Lathe(e, rings, h.x, h.z);
        break;
    }
    }
}

}  // namespace frontend
