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
    // Opaque (alpha ignored) writes depth; translucent blends by the colour's alpha over what is
    // nearer-tested there and leaves the depth alone, so draw translucent triangles last, far first.
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, uint32_t argb,
                  bool translucent = false);

    int Width() const { return width; }
    int Height() const { return height; }
    const uint32_t* Pixels() const { return color.data(); }
    uint32_t Pixel(int x, int y) const { return color[static_cast<size_t>(y) * width + x]; }

private:
    struct Projected {
        float x, y, invZ;
    };
    template <bool Blend>
    void Fill(const Projected& p0, const Projected& p1, const Projected& p2, uint32_t argb);

    int width = 0, height = 0;
    float focal = 1, centerX = 0, centerY = 0, nearPlane = 0.1f;
    std::vector<uint32_t> color;
    std::vector<float> depth;   // 1/z of the nearest surface so far; 0 is infinitely far
};

}  // namespace frontend
