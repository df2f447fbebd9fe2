#pragma once
// The inn's solids on OpenGL: one unit mesh per shape kind (boxes with flat faces, cylinders and
// capsules with smooth sides, two-sided quads), drawn instanced, a draw call per kind and paint,
// lit by one directional light with ambient. The same shapes ShapeMesher gives, posed the same way:
// world = position + rotation * (scale * (center + local)), a capsule's round ends as tall as its
// narrower radius allows. Paints run in order: opaque, contact shadows, occluders (which leave the
// see-through window around the player open), ghosts of the occluders inside that window, then
// translucent shapes in the order given (farthest first).
#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/Math.h"
#include "engine/Shape.h"
#include "frontend/desktop/GlProgram.h"

namespace frontend {

class ViewCamera;

class GlShapeBatch {
public:
    enum class Paint { Opaque, Shadow, Occluder, Ghost, Translucent };
    static constexpr float Ambient = 0.5f;
    static constexpr float GhostAlpha = 0.22f;   // of an occluder in the window's middle
    static constexpr float WindowCore = 0.7f;    // fraction of the window's radius that is fully see-through
    static constexpr float FarPlane = 400.0f;
    // Round solids take a finer mesh the larger they are on screen (pixels across): a far guest
    // needs no sixteen-sided head, and a software driver sets up every triangle on the main thread.
    static constexpr float CoarseBelow = 32.0f, FineFrom = 120.0f;

    GlShapeBatch();   // needs a current GL context; throws GlUnavailable when the shaders do not build
    ~GlShapeBatch();
    GlShapeBatch(const GlShapeBatch&) = delete;
    GlShapeBatch& operator=(const GlShapeBatch&) = delete;

    static engine::Vector3 LightDirection();

    // `depth` is the shape's distance ahead of the camera (opaque shapes are drawn nearest first,
    // so that what is hidden is not shaded), `pixels` its size across on screen.
    void Add(Paint paint, engine::ShapeKind kind, engine::Vector3 size, engine::Vector3 center, engine::Vector3 position,
             engine::Quaternion rotation, engine::Vector3 scale, engine::Color color, float depth = 0, float pixels = 1e9f);
    // A soft dark disc `radius` across on the ground at `at`, `strength` dark in its middle.
    void AddShadow(engine::Vector3 at, float radiusX, float radiusZ, float strength);
    // The see-through window: a circle of `radius` pixels about (x, y) (window pixels, y down);
    // occluders nearer than camera depth `depth` inside it are left out. Off until set.
    void SetWindow(float x, float y, float radius, float depth);

    // Draws everything added into the bound framebuffer (`width` x `height`), then empties the batch.
    void Draw(const ViewCamera& view, int width, int height);
    size_t TrianglesDrawn() const { return trianglesDrawn; }   // of the last Draw

private:
    struct Instance {
        float depth;   // for the order only; the shader does not read it
        float rotation[4];
        float position[3], scale[3], center[3], size[3];
        float color[4];
    };
    struct Mesh {
        GLuint vertices = 0, indices = 0;
        GLsizei count = 0;   // indices
    };
    struct Run {   // consecutive translucent instances of one mesh
        int mesh, detail;
        size_t first, count;
    };
    // A mesh per shape kind, and one for capsules that are round all over (heads, hair), which
    // need no straight middle.
    static constexpr int Sphere = 4, Kinds = 5, Paints = 5, Details = 3;   // fine, middle, coarse
    static int MeshOf(engine::ShapeKind kind, engine::Vector3 size);
    static bool IsCapsule(int mesh) { return mesh == static_cast<int>(engine::ShapeKind::Capsule) || mesh == Sphere; }
    void DrawInstances(const Mesh& mesh, bool capsule, const Instance* first, size_t count);

    GlProgram program;
    GLint viewUniform = -1, projectionUniform = -1, capsuleUniform = -1, paintUniform = -1, windowUniform = -1,
          heightUniform = -1, lightUniform = -1;
    GLuint array = 0, instanceBuffer = 0;
    Mesh meshes[Kinds][Details];
    // Solids facing outward are culled from behind; mirrored ones (a negative scale) and quads are not.
    std::vector<Instance> buckets[Paints][Kinds][Details][2];
    std::vector<Instance> translucent;
    std::vector<Run> runs;
    float window[4] = {0, 0, 0, 0};   // x, y, radius (0: off), depth
    size_t trianglesDrawn = 0;
};

}  // namespace frontend
