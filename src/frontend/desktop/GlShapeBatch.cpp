/*
 * Collects posed shapes through the frame and draws them in one go with instancing. The
 * constructor uploads unit meshes at three levels of detail; Add then files each shape as an
 * Instance, either in a bucket by paint, mesh, detail and mirroring, or, when translucent, in one
 * list that keeps the order given. Draw sets the camera, light and window uniforms, runs the
 * paints in a fixed order that depends on the depth and blend state set between them, and empties
 * the lists. SetWindow holds for the next Draw only, which switches the window off again at its
 * end.
 */
#include "frontend/desktop/GlShapeBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "frontend/desktop/ShapeMesher.h"
#include "frontend/desktop/ViewCamera.h"

namespace frontend {

namespace {

using engine::ShapeKind;
using engine::Vector3;

// A capsule's halves are sized by ry and then moved apart by side, so its caps keep their shape
// however long it is. For size (0.4, 1, 0.4), h is (0.2, 0.5, 0.2) and ry 0.2: the top pole lands
// at 1 * (0.5 - 0.2) + 1 * 0.2 = 0.5, half the height. Normals are divided by the size and scale
// where positions are multiplied, which keeps them perpendicular to stretched surfaces; the 1e-5
// floor avoids dividing by a flat shape's zero size.
const char* const VertexSource = R"(#version 300 es
layout(location = 0) in vec3 unitPosition;
layout(location = 1) in vec3 unitNormal;
layout(location = 2) in float side;
layout(location = 3) in vec4 rotation;
layout(location = 4) in vec3 position;
layout(location = 5) in vec3 scale;
layout(location = 6) in vec3 center;
layout(location = 7) in vec3 size;
layout(location = 8) in vec4 color;
uniform mat4 view;
uniform mat4 projection;
uniform bool capsule;
uniform highp int paint;
out vec3 normal;   // a shadow's place on its disc instead
flat out vec4 tint;
vec3 Rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
    vec3 h = size * 0.5;
    vec3 p, n;
    if (capsule) {
        float ry = min(min(h.x, h.z), h.y);
        p = vec3(unitPosition.x * h.x, side * (h.y - ry) + unitPosition.y * ry, unitPosition.z * h.z);
        n = unitNormal / max(vec3(h.x, ry, h.z), vec3(1e-5));
    } else {
        p = unitPosition * size;
        n = unitNormal / max(abs(size), vec3(1e-5));
    }
    vec3 world = position + Rotate(rotation, scale * (center + p));
    normal = paint == 1 ? vec3(unitPosition.xz, 0.0) : Rotate(rotation, n / scale);
    tint = color;
    gl_Position = projection * (view * vec4(world, 1.0));
}
)";

// Paints: 0 opaque, 1 contact shadow, 2 occluder, 3 ghost, 4 translucent. Few varyings, and the
// colour flat: a software driver sets up every varying of every triangle on the main thread.
const char* const FragmentSource = R"(#version 300 es
precision highp float;
uniform highp int paint;
uniform vec4 window;   // x, y (from the top), radius (0: off), depth as the depth buffer holds it
uniform float height;
uniform vec3 light;
in vec3 normal;
flat in vec4 tint;
out vec4 color;
float WindowAlpha() {
    if (window.z <= 0.0 || gl_FragCoord.z >= window.w) return 1.0;
    vec2 d = vec2(gl_FragCoord.x, height - gl_FragCoord.y) - window.xy;
    float r = length(d), core = )" "0.7" R"( * window.z;
    if (r >= window.z) return 1.0;
    if (r <= core) return 0.0;
    return smoothstep(0.0, 1.0, (r - core) / (window.z - core));
}
void main() {
    if (paint == 1) {
        float r = length(normal.xy) * 2.0;
        color = vec4(0.0, 0.0, 0.0, tint.a * (1.0 - smoothstep(0.2, 1.0, r)));
        return;
    }
    vec3 n = normalize(normal);
    if (!gl_FrontFacing) n = -n;
    float k = )" "0.5" R"( + (1.0 - )" "0.5" R"() * max(0.0, dot(n, light));
    vec3 lit = tint.rgb * k;
    if (paint == 2) {
        if (WindowAlpha() < 1.0) discard;
        color = vec4(lit, 1.0);
    } else if (paint == 3) {
        float a = WindowAlpha();
        if (a >= 1.0) discard;
        color = vec4(lit, )" "0.22" R"( + (1.0 - )" "0.22" R"() * a);
    } else if (paint == 4) {
        color = vec4(lit, tint.a);
    } else {
        color = vec4(lit, 1.0);
    }
}
)";
static_assert(GlShapeBatch::WindowCore == 0.7f && GlShapeBatch::Ambient == 0.5f && GlShapeBatch::GhostAlpha == 0.22f,
              "the fragment shader writes these numbers out");

// side is -1 or 1 on a capsule's lower or upper half and 0 on other meshes. DrawInstances
// describes this layout to GL by offsetof.
struct Vertex {
    float p[3], n[3], side;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<GLushort> indices;
    // A triangle whose corners' cross product points along the outside.
    void Tri(GLushort a, GLushort b, GLushort c, Vector3 outward) {
        // Adding side to the height pulls a capsule's two middle rings apart. Both lie at y = 0,
        // so without it the triangles of the straight part would have no area and their cross
        // product could not tell which way they face.
        auto at = [&](GLushort i) { return Vector3{vertices[i].p[0], vertices[i].p[1] + vertices[i].side, vertices[i].p[2]}; };
        const Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Indices are 16 bits wide, so one mesh can hold at most 65536 vertices.
    GLushort Add(Vector3 p, Vector3 n, float side = 0) {
        vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, side});
        return static_cast<GLushort>(vertices.size() - 1);
    }
};

// Each face has its own four vertices, 24 in all, because a corner shared between faces could
// carry only one normal and the flat shading would be lost.
MeshData UnitBox() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n{};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = s;
            // u and v are the two axes that span the face. For axis 0 and s = 1 they are y and z,
            // and the corners run from a = (0.5, -0.5, -0.5) to d = (0.5, 0.5, 0.5).
            const Vector3 u = axis == 0 ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
            const Vector3 v = axis == 2 ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
            const Vector3 c = n * 0.5f;
            const GLushort a = m.Add(c - u * 0.5f - v * 0.5f, n), b = m.Add(c + u * 0.5f - v * 0.5f, n);
            const GLushort d = m.Add(c + u * 0.5f + v * 0.5f, n), e = m.Add(c - u * 0.5f + v * 0.5f, n);
            m.Tri(a, b, d, n);
            m.Tri(a, d, e, n);
        }
    return m;
}

// Lies flat at y = 0, one unit across. The shadow paint relies on that: it doubles the distance
// from the middle, so the darkness reaches zero at 0.5, the middle of an edge, and stays zero out
// to the corners.
MeshData UnitQuad() {
    MeshData m;
    const Vector3 up{0, 1, 0};
    const GLushort a = m.Add({-0.5f, 0, -0.5f}, up), b = m.Add({0.5f, 0, -0.5f}, up);
    const GLushort c = m.Add({0.5f, 0, 0.5f}, up), d = m.Add({-0.5f, 0, 0.5f}, up);
    m.Tri(a, b, c, up);
    m.Tri(a, c, d, up);
    return m;
}

// Rings (height, radius factor, normal's up, side) about y, bottom to top, joined by quads; each
// ring's vertices are shared by the bands above and below it and around its seam, and a ring of no
// radius (a pole) is one vertex: the driver shades every vertex of every instance on the main thread.
void Lathe(MeshData& m, const std::vector<std::array<float, 4>>& rings, bool smooth, int segments) {
    // first holds the index at which each ring's vertices start; pole marks the rings that have
    // just one.
    std::vector<GLushort> first;
    std::vector<bool> pole;
    for (const auto& ring : rings) {
        first.push_back(static_cast<GLushort>(m.vertices.size()));
        // The cosine of a quarter turn is not exactly zero in floats, hence the tolerance.
        pole.push_back(std::fabs(ring[1]) <= 1e-6f);
        // The sideways part of a unit normal whose upward part is ring[2]: 0.6 up leaves 0.8
        // across. The max keeps rounding from giving sqrt a negative number.
        const float across = smooth ? std::sqrt(std::max(0.0f, 1 - ring[2] * ring[2])) : 1.0f;
        for (int i = 0; i < (pole.back() ? 1 : segments); ++i) {
            const float a = 2 * engine::Pi * static_cast<float>(i) / segments, c = std::cos(a), s = std::sin(a);
            m.Add({c * ring[1], ring[0], s * ring[1]}, {c * across, smooth ? ring[2] : 0, s * across}, ring[3]);
        }
    }
    // The modulo closes the seam, so that the last quad ends on the ring's first vertex; a pole
    // answers with its single vertex for any i.
    auto at = [&](size_t r, int i) { return static_cast<GLushort>(first[r] + (pole[r] ? 0 : i % segments)); };
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& lo = rings[r];
        const auto& hi = rings[r + 1];
        for (int i = 0; i < segments; ++i) {
            const GLushort a = at(r, i), b = at(r, i + 1), d = at(r + 1, i), c = at(r + 1, i + 1);
            const float mid = 2 * engine::Pi * (static_cast<float>(i) + 0.5f) / segments;
            // Points outward through the quad's middle, tilted by the mean of both rings' normals,
            // for Tri to wind against.
            const Vector3 out{std::cos(mid), (lo[2] + hi[2]) * 0.5f, std::sin(mid)};
            // At a pole two corners of the quad are the same vertex. Below, a equals b and the
            // first triangle would be empty; above, c equals d and the second would be.
            if (!pole[r]) m.Tri(a, b, c, out);
            if (!pole[r + 1]) m.Tri(a, c, d, out);
        }
    }
}

MeshData UnitCylinder(int segments) {
    MeshData m;
    Lathe(m, {{-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}}, false, segments);
    // Flat ends.
    for (float y : {-0.5f, 0.5f}) {
        // The ends repeat the rim's positions in vertices of their own, as the side's vertices
        // have sideways normals and these must point straight up or down.
        const Vector3 n{0, y * 2, 0};
        const GLushort middle = m.Add({0, y, 0}, n);
        const GLushort first = static_cast<GLushort>(m.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * engine::Pi * static_cast<float>(i) / segments;
            m.Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n);
        }
        for (int i = 0; i < segments; ++i) m.Tri(middle, first + i, first + (i + 1) % segments, n);
    }
    return m;
}

// Unit sphere halves pushed apart by `side` (the shader sets how far); the normal is the sphere's.
// A capsule no taller than it is wide has no straight part: its halves share the middle ring.
MeshData UnitCapsule(int segments, int Rings, bool straight = true) {
    // On a unit sphere a point's height is also its normal's upward part, so each ring's sine is
    // used for both, with the cosine as its radius. The lower half runs from the pole to the
    // middle ring and the upper half from there to the other pole.
    MeshData m;
    std::vector<std::array<float, 4>> rings;
    for (int k = 0; k <= Rings; ++k) {
        const float a = -0.5f * engine::Pi + 0.5f * engine::Pi * static_cast<float>(k) / Rings;
        rings.push_back({std::sin(a), std::cos(a), std::sin(a), -1});
    }
    // Starting at 1 leaves out the second middle ring, and with it the band between the two. The
    // ring that remains has side -1, which does no harm because MeshOf picks this mesh where h.y -
    // ry is zero and side moves nothing.
    for (int k = straight ? 0 : 1; k <= Rings; ++k) {
        const float a = 0.5f * engine::Pi * static_cast<float>(k) / Rings;
        rings.push_back({std::sin(a), std::cos(a), std::sin(a), 1});
    }
    Lathe(m, rings, true, segments);
    return m;
}

}  // namespace

GlShapeBatch::GlShapeBatch() : program(VertexSource, FragmentSource) {
    viewUniform = program.Uniform("view");
    projectionUniform = program.Uniform("projection");
    capsuleUniform = program.Uniform("capsule");
    paintUniform = program.Uniform("paint");
    windowUniform = program.Uniform("window");
    heightUniform = program.Uniform("height");
    lightUniform = program.Uniform("light");
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &instanceBuffer);
    constexpr int Fine = ShapeMesher::RoundSegments;
    // Rows are indexed by MeshOf, so they must follow ShapeKind's values, with the round capsule
    // last at Sphere; columns follow the detail Add picks, fine to coarse. The two lower details
    // use fixed segment counts, while the fine one shares its counts with ShapeMesher.
    const MeshData data[Kinds][Details] = {{UnitBox(), UnitBox(), UnitBox()},
                                           {UnitCylinder(Fine), UnitCylinder(12), UnitCylinder(8)},
                                           {UnitCapsule(Fine, ShapeMesher::CapRings), UnitCapsule(10, 2), UnitCapsule(6, 1)},
                                           {UnitQuad(), UnitQuad(), UnitQuad()},
                                           {UnitCapsule(Fine, ShapeMesher::CapRings, false), UnitCapsule(10, 2, false),
                                            UnitCapsule(6, 1, false)}};
    for (int k = 0; k < Kinds; ++k)
        for (int d = 0; d < Details; ++d) {
            Mesh& mesh = meshes[k][d];
            glGenBuffers(1, &mesh.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k][d].vertices.size() * sizeof(Vertex)),
                         data[k][d].vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &mesh.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k][d].indices.size() * sizeof(GLushort)),
                         data[k][d].indices.data(), GL_STATIC_DRAW);
            mesh.count = static_cast<GLsizei>(data[k][d].indices.size());
        }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Needs the context the buffers were made in to be current, as the GL calls act on whichever one
// is.
GlShapeBatch::~GlShapeBatch() {
    for (auto& kind : meshes)
        for (auto& mesh : kind) {
            glDeleteBuffers(1, &mesh.vertices);
            glDeleteBuffers(1, &mesh.indices);
        }
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &array);
}

// Points from the scene towards the light and has unit length, since the shader takes its dot
// product with a unit normal as the cosine. Its y is about 0.84, so a level top is lit at 0.5 +
// 0.5 * 0.84 = 0.92, while an underside keeps the ambient 0.5.
Vector3 GlShapeBatch::LightDirection() { return Vector3{0.35f, 1.0f, -0.55f}.Normalized(); }

void GlShapeBatch::Add(Paint paint, ShapeKind kind, Vector3 size, Vector3 center, Vector3 position,
                       engine::Quaternion rotation, Vector3 scale, engine::Color color, float depth, float pixels) {
    const Instance instance{depth,
                            {rotation.x, rotation.y, rotation.z, rotation.w},
                            {position.x, position.y, position.z},
                            {scale.x, scale.y, scale.z},
                            {center.x, center.y, center.z},
                            {size.x, size.y, size.z},
                            {color.r, color.g, color.b, color.a}};
    // Small shapes take coarse meshes: 20 pixels gives detail 2, 32 gives 1, and 120 or more gives
    // 0, as does the default size.
    const int detail = pixels < CoarseBelow ? 2 : pixels < FineFrom ? 1 : 0;
    if (paint == Paint::Translucent) {
        const int mesh = MeshOf(kind, size);
        // A run grows only while mesh and detail stay the same, so the order given is kept and
        // neighbours still share a draw call. Box, box, quad, box at one detail become three runs,
        // starting at 0, 2 and 3 with counts 2, 1 and 1.
        if (runs.empty() || runs.back().mesh != mesh || runs.back().detail != detail)
            runs.push_back({mesh, detail, translucent.size(), 0});
        ++runs.back().count;
        translucent.push_back(instance);
        return;
    }
    // An odd number of negative axes turns the winding round, and culling would then remove the
    // outward faces; two negative axes amount to a rotation and leave it alone. So (-1, 1, 1)
    // counts as mirrored and (-1, -1, 1) does not. Quads join them to be seen from both sides.
    const bool mirrored = scale.x * scale.y * scale.z < 0 || kind == ShapeKind::Quad;
    buckets[static_cast<int>(paint)][MeshOf(kind, size)][detail][mirrored ? 1 : 0].push_back(instance);
}

int GlShapeBatch::MeshOf(ShapeKind kind, Vector3 size) {
    // Compares the height with the narrower width: 0.3 by 0.3 by 0.3 takes the round mesh, while a
    // height of 0.8 needs the straight part.
    const bool round = kind == ShapeKind::Capsule && std::fabs(size.y) <= std::min(std::fabs(size.x), std::fabs(size.z));
    return round ? Sphere : static_cast<int>(kind);
}

// The unit quad is one across, hence twice the radius for its size. The strength travels as the
// colour's alpha, the one part of the colour that the shadow paint reads.
void GlShapeBatch::AddShadow(Vector3 at, float radiusX, float radiusZ, float strength) {
    Add(Paint::Shadow, ShapeKind::Quad, {radiusX * 2, 0, radiusZ * 2}, {}, at, engine::Quaternion::Identity(),
        Vector3::One(), {0, 0, 0, strength});
}

void GlShapeBatch::SetWindow(float x, float y, float radius, float depth) {
    window[0] = x;
    window[1] = y;
    // A radius of 0 is the sign for off that both Draw and the shader test, so a window without a
    // positive depth is turned into that.
    window[2] = radius > 0 && depth > 0 ? radius : 0;
    window[3] = depth;
}

void GlShapeBatch::DrawInstances(const Mesh& mesh, bool capsule, const Instance* first, size_t count) {
    if (count == 0) return;
    // glVertexAttribPointer remembers the buffer bound at the time of the call. The mesh must
    // therefore be bound for locations 0 to 2 and the instance buffer for 3 to 8.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, side)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Gives the buffer fresh storage on each call, so instances of an earlier draw are not
    // overwritten while the driver may still be reading them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), first, GL_STREAM_DRAW);
    // Locations and component counts must agree with the layout lines in VertexSource, and depth
    // is left out because only the sort uses it.
    const struct {
        GLuint location;
        GLint components;
        size_t offset;
    } fields[] = {{3, 4, offsetof(Instance, rotation)}, {4, 3, offsetof(Instance, position)}, {5, 3, offsetof(Instance, scale)},
                  {6, 3, offsetof(Instance, center)},   {7, 3, offsetof(Instance, size)},     {8, 4, offsetof(Instance, color)}};
    for (const auto& f : fields)
        glVertexAttribPointer(f.location, f.components, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(f.offset));
    glUniform1i(capsuleUniform, capsule ? 1 : 0);
    // The index binding belongs to the bound vertex array, so Draw has to bind its array before
    // this runs.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    // Counts what is submitted, before any culling: a box has 36 indices, so ten boxes add 120.
    trianglesDrawn += static_cast<size_t>(mesh.count / 3) * count;
}

void GlShapeBatch::Draw(const ViewCamera& view, int width, int height) {
    trianglesDrawn = 0;
    // World to camera (x right, y up, z ahead), as ViewCamera::ToCamera, column-major.
    const Vector3 origin = view.ToCamera({0, 0, 0});
    // The differences from the mapped origin give the matrix columns: where each world axis points
    // in the camera's frame, with the translation last.
    const Vector3 ex = view.ToCamera({1, 0, 0}) - origin, ey = view.ToCamera({0, 1, 0}) - origin,
                  ez = view.ToCamera({0, 0, 1}) - origin;
    const float viewMatrix[16] = {ex.x, ex.y, ex.z, 0, ey.x, ey.y, ey.z, 0, ez.x, ez.y, ez.z, 0, origin.x, origin.y, origin.z, 1};
    // Camera to clip: pixel = centre + (x, -y) / z * focal, depth from the near plane to the far one.
    const float w = static_cast<float>(width), h = static_cast<float>(height), f = view.Focal();
    const float n = ViewCamera::NearPlane, far = FarPlane;
    // The 1 in the third column makes clip w equal to camera z, so the perspective divide does the
    // / z. With w = 540, centre 270 and f = 500, a point at x = 1, z = 5 falls on pixel 370 and
    // gets 2 * 370 / 540 - 1 = 0.37. Depth comes to -1 at the near plane and 1 at the far one.
    const float projection[16] = {2 * f / w, 0, 0, 0, 0, 2 * f / h, 0, 0,
                                  2 * view.CenterX() / w - 1, 1 - 2 * view.CenterY() / h, (far + n) / (far - n), 1,
                                  0, 0, -2 * far * n / (far - n), 0};
    program.Use();
    glUniformMatrix4fv(viewUniform, 1, GL_FALSE, viewMatrix);
    glUniformMatrix4fv(projectionUniform, 1, GL_FALSE, projection);
    // The window's camera depth as the depth buffer holds it, so that fragments compare without a varying.
    const float z = std::max(window[3], n);
    // Repeats the projection's depth formula and moves it from -1..1 to the 0..1 of
    // gl_FragCoord.z; the two must change together. Clamping z to the near plane avoids dividing
    // by the zero depth of an unset window.
    const float windowDepth[4] = {window[0], window[1], window[2], 0.5f * ((far + n) / (far - n) - 2 * far * n / ((far - n) * z)) + 0.5f};
    glUniform4fv(windowUniform, 1, windowDepth);
    glUniform1f(heightUniform, h);
    const Vector3 light = LightDirection();
    glUniform3f(lightUniform, light.x, light.y, light.z);
    glBindVertexArray(array);
    for (GLuint i = 0; i < 9; ++i) glEnableVertexAttribArray(i);
    // A divisor of 1 moves locations 3 to 8 on once per instance, while 0 to 2 advance per vertex.
    for (GLuint i = 3; i < 9; ++i) glVertexAttribDivisor(i, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);   // the camera's frame is left-handed: outward faces wind clockwise on screen

    // Draws one paint's buckets and empties them. The enum's value goes straight to the shader,
    // whose paint numbers must therefore keep the enum's order.
    auto pass = [&](Paint paint) {
        glUniform1i(paintUniform, static_cast<int>(paint));
        for (int k = 0; k < Kinds; ++k)
            for (int d = 0; d < Details; ++d)
                for (int mirrored = 0; mirrored < 2; ++mirrored) {
                    auto& bucket = buckets[static_cast<int>(paint)][k][d][mirrored];
                    if (mirrored == 0) glEnable(GL_CULL_FACE);
                    else glDisable(GL_CULL_FACE);
                    // Sorts within a bucket only; the buckets themselves go in mesh and detail
                    // order, so nearest first is a saving here and the depth test is what decides
                    // visibility.
                    if (paint == Paint::Opaque)
                        std::sort(bucket.begin(), bucket.end(), [](const Instance& a, const Instance& b) { return a.depth < b.depth; });
                    DrawInstances(meshes[k][d], IsCapsule(k), bucket.data(), bucket.size());
                    bucket.clear();
                }
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    pass(Paint::Opaque);
    if (window[2] <= 0)   // without a window an occluder is plain opaque and its ghost paints nothing
        for (auto& kind : buckets[static_cast<int>(Paint::Ghost)])
            for (auto& detail : kind)
                for (auto& bucket : detail) bucket.clear();
    // Fragments inside the window, soft rim included, are discarded and so write no depth, which
    // leaves the opaque shapes behind them in view and lets the ghosts pass the depth test there.
    pass(Paint::Occluder);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: a source alpha of 0.6
    // over 1 gives 0.6 + 0.4 = 1, where the colour's factors would give 0.36 + 0.4 = 0.76.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // From here on shapes are tested against depth but do not write it, so overlapping shadows,
    // ghosts and translucent shapes blend instead of hiding one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);   // the shadows lie on the floor they darken
    pass(Paint::Shadow);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Fills just the part the occluders left open, so an occluder has to be added under both
    // paints to show there. The alpha rises from 0.22 in the core to 1 at the rim, where it meets
    // the solid part; at 0.85 of the radius it is 0.22 + 0.78 * 0.5 = 0.61.
    pass(Paint::Ghost);
    glUniform1i(paintUniform, static_cast<int>(Paint::Translucent));
    glEnable(GL_CULL_FACE);
    const int quad = static_cast<int>(ShapeKind::Quad);
    // Runs are drawn in the order added, without a sort, because blending depends on what is
    // already there; the caller has to add the farthest first.
    for (const Run& run : runs) {
        if (run.mesh == quad) glDisable(GL_CULL_FACE);
        DrawInstances(meshes[run.mesh][run.detail], IsCapsule(run.mesh), translucent.data() + run.first, run.count);
        if (run.mesh == quad) glEnable(GL_CULL_FACE);
    }
    translucent.clear();
    runs.clear();
    // Depth writes must come back on, since glClear leaves the depth buffer untouched while they
    // are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    for (GLuint i = 3; i < 9; ++i) glVertexAttribDivisor(i, 0);
    glBindVertexArray(0);
    window[2] = 0;
}

}  // namespace frontend
