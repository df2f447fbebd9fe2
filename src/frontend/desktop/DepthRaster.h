#pragma once
// A software rasteriser with a depth buffer: flat-coloured triangles given in camera space are
// clipped at the near plane, projected and drawn nearest-wins into a 32-bit ARGB frame. Exact
// overlaps for walls, furniture and characters, which painter's ordering of large floors and long
// walls gets wrong.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace frontend {

class DepthRaster {
public:
    void Resize(int width, int height);
    // Pinhole projection: pixel = centre + (x, -y) / z * focal.
    void SetProjection(float focal, float centerX, float centerY, float nearPlane);
    void Clear(uint32_t argb);
    // How a triangle is painted. Opaque (alpha ignored) writes depth; Translucent blends by the
    // colour's alpha over what is nearer-tested there and leaves the depth alone, so draw
    // translucent triangles last, far first. Occluder is opaque except inside the see-through
    // window, where it leaves out what lies nearer than the window; Ghost then paints only those
    // left-out pixels, faintly in the middle of the window and fully at its rim.
    enum class Paint { Opaque, Translucent, Occluder, Ghost };

    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, uint32_t argb,
                  bool translucent = false) {
        Triangle(a, b, c, argb, translucent ? Paint::Translucent : Paint::Opaque);
    }
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, uint32_t argb, Paint paint);

    // The see-through window: a circle of `radius` pixels about (x, y); surfaces nearer than camera
    // depth `depth` inside it are see-through for occluders. Off until set; cleared by Clear.
    void SetWindow(float x, float y, float radius, float depth);
    static constexpr float GhostAlpha = 0.22f;   // of an occluder in the window's middle
    static constexpr float WindowCore = 0.7f;    // fraction of the radius that is fully see-through

    int Width() const { return width; }
    int Height() const { return height; }
    const uint32_t* Pixels() const { return color.data(); }
    uint32_t Pixel(int x, int y) const { return color[static_cast<size_t>(y) * width + x]; }

private:
    struct Projected {
        float x, y, invZ;
    };
    struct Window {
        bool on = false;
        float x = 0, y = 0, radius = 0, invZ = 0;
    };
    template <Paint Mode>
    void Fill(const Projected& p0, const Projected& p1, const Projected& p2, uint32_t argb);
    // Alpha of an occluder's pixel: 0 where the window shows through fully, 1 outside it.
    float WindowAlpha(float x, float y, float iz) const;

    int width = 0, height = 0;
    float focal = 1, centerX = 0, centerY = 0, nearPlane = 0.1f;
    std::vector<uint32_t> color;
    std::vector<float> depth;   // 1/z of the nearest surface so far; 0 is infinitely far
    Window window;
};

}  // namespace frontend
