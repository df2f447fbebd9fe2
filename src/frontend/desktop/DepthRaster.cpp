/*
 * Each triangle is clipped at the near plane, projected to pixels with 1/z kept per corner, and
 * filled row by row against a depth buffer of 1/z, where larger is nearer. Resize and
 * SetProjection come before drawing; each frame then starts with Clear, followed by SetWindow if a
 * see-through window is wanted, since Clear switches it off. Occluder and Ghost triangles share
 * one window test, so a ghost fills the pixels its occluder left out.
 */
#include "frontend/desktop/DepthRaster.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace frontend {

namespace {
// `rb` and `g` are the source channels already multiplied by its alpha; `keep` is 255 minus it.
uint32_t Blend(uint32_t under, uint32_t rb, uint32_t g, uint32_t keep) {
    // Red and blue are blended together in one word. Source and destination weights add up to 255,
    // so a channel's sum is at most 255 * 255 = 65025, which fits 16 bits and blue never carries
    // into red.
    const uint32_t outRB = ((rb + (under & 0xff00ffu) * keep) >> 8) & 0xff00ffu;
    const uint32_t outG = ((g + (under & 0x00ff00u) * keep) >> 8) & 0x00ff00u;
    return 0xff000000u | outRB | outG;
}
}  // namespace

void DepthRaster::Resize(int w, int h) {
    // At least one pixel each way, so the buffers are never empty. Resizing discards the picture
    // and the depths.
    width = std::max(1, w);
    height = std::max(1, h);
    color.assign(static_cast<size_t>(width) * height, 0);
    depth.assign(static_cast<size_t>(width) * height, 0.0f);
}

void DepthRaster::SetProjection(float f, float cx, float cy, float nearZ) {
    focal = f;
    centerX = cx;
    centerY = cy;
    nearPlane = nearZ;
}

void DepthRaster::Clear(uint32_t argb) {
    std::fill(color.begin(), color.end(), argb);
    std::fill(depth.begin(), depth.end(), 0.0f);
    window = {};
}

void DepthRaster::SetWindow(float x, float y, float radius, float z) {
    // Compared with the near plane as it is now, so SetProjection has to come first. A radius of
    // zero or less, or a depth not beyond the near plane, leaves the window off.
    window = {radius > 0 && z > nearPlane, x, y, radius, z > 0 ? 1.0f / z : 0.0f};
}

// With a radius of 100 the core is 70 pixels: up to there the result is 0, at 85 t is 0.5 and the
// result 0.5, and from 100 on it is 1. The cubic has no slope at either end, so the rim shows no
// hard ring.
float DepthRaster::WindowAlpha(float x, float y, float iz) const {
    // Larger 1/z is nearer, so a surface at or behind the window's depth stays solid.
    if (!window.on || iz <= window.invZ) return 1;
    const float dx = x - window.x, dy = y - window.y;
    const float d2 = dx * dx + dy * dy, r = window.radius;
    if (d2 >= r * r) return 1;
    const float core = WindowCore * r;
    if (d2 <= core * core) return 0;
    const float t = (std::sqrt(d2) - core) / (r - core);
    return t * t * (3 - 2 * t);
}

void DepthRaster::Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c, uint32_t argb,
                           Paint paint) {
    // Clip against the near plane (Sutherland-Hodgman with one plane gives at most 4 corners).
    const engine::Vector3 in[3] = {a, b, c};
    // With no corner in front nothing is left, with one the result is a triangle, with two a quad;
    // n is therefore 0, 3 or 4.
    engine::Vector3 poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const engine::Vector3& p = in[i];
        const engine::Vector3& q = in[(i + 1) % 3];
        const bool pIn = p.z >= nearPlane, qIn = q.z >= nearPlane;
        if (pIn) poly[n++] = p;
        if (pIn != qIn) {
            // The two ends lie on different sides of the plane, so the divisor is not zero.
            float t = (nearPlane - p.z) / (q.z - p.z);
            poly[n++] = p + (q - p) * t;
        }
    }
    if (n < 3) return;
    Projected pr[4];
    for (int i = 0; i < n; ++i) {
        float iz = 1.0f / poly[i].z;
        // Camera y points up and pixel rows count down, hence the minus. The division by z relies
        // on a near plane above zero.
        pr[i] = {centerX + poly[i].x * iz * focal, centerY - poly[i].y * iz * focal, iz};
    }
    // The mode travels as a type, so each paint gets its own inner loop with no mode switch per
    // pixel. A clipped quad is convex and splits into two triangles sharing the corner pr[0].
    auto fill = [&](auto mode) {
        Fill<decltype(mode)::value>(pr[0], pr[1], pr[2], argb);
        if (n == 4) Fill<decltype(mode)::value>(pr[0], pr[2], pr[3], argb);
    };
    // Without a window an occluder is plain opaque and its ghost has nothing to paint.
    if (!window.on && paint == Paint::Occluder) paint = Paint::Opaque;
    switch (paint) {
    case Paint::Opaque: fill(std::integral_constant<Paint, Paint::Opaque>{}); break;
    case Paint::Translucent: fill(std::integral_constant<Paint, Paint::Translucent>{}); break;
    case Paint::Occluder: fill(std::integral_constant<Paint, Paint::Occluder>{}); break;
    case Paint::Ghost:
        if (window.on) fill(std::integral_constant<Paint, Paint::Ghost>{});
        break;
    }
}

template <DepthRaster::Paint Mode>
void DepthRaster::Fill(const Projected& p0, const Projected& p1, const Projected& p2, uint32_t argb) {
    // Twice the signed area. Slivers seen edge-on are dropped here because `inv` below divides by
    // it.
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (std::fabs(area) < 1e-6f) return;
    const float minXf = std::min({p0.x, p1.x, p2.x}), maxXf = std::max({p0.x, p1.x, p2.x});
    const float minYf = std::min({p0.y, p1.y, p2.y}), maxYf = std::max({p0.y, p1.y, p2.y});
    if (maxXf < 0 || maxYf < 0 || minXf >= width || minYf >= height) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(minXf)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(maxXf)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minYf)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(maxYf)));

    // Edge functions e_i(x, y) = A_i x + B_i y + C_i, positive inside once the winding is normalised.
    const float sign = area > 0 ? 1.0f : -1.0f;
    auto edge = [sign](const Projected& a, const Projected& b, float& A, float& B, float& C) {
        A = (a.y - b.y) * sign;
        B = (b.x - a.x) * sign;
        C = (a.x * b.y - a.y * b.x) * sign;
    };
    float A0, B0, C0, A1, B1, C1, A2, B2, C2;
    edge(p1, p2, A0, B0, C0);   // weight of p0
    edge(p2, p0, A1, B1, C1);   // weight of p1
    edge(p0, p1, A2, B2, C2);   // weight of p2
    // The three edge values sum to |area|, so dividing by it gives weights that sum to 1. For
    // (0,0), (4,0), (0,4) the area term is 16, and at (1,1) the edges give 8, 4 and 4: weights
    // 0.5, 0.25 and 0.25.
    const float inv = 1.0f / std::fabs(area);
    // 1/z is affine in screen space: iz = Dx x + Dy y + D0.
    const float Dx = (A0 * p0.invZ + A1 * p1.invZ + A2 * p2.invZ) * inv;
    const float Dy = (B0 * p0.invZ + B1 * p1.invZ + B2 * p2.invZ) * inv;
    const float D0 = (C0 * p0.invZ + C1 * p1.invZ + C2 * p2.invZ) * inv;

    const uint32_t alpha = argb >> 24, keep = 255 - alpha;
    // Multiplied by alpha once per triangle, as Blend expects.
    const uint32_t srcRB = (argb & 0xff00ffu) * alpha, srcG = (argb & 0x00ff00u) * alpha;
    // Only rows and columns that meet the window need its test.
    const bool windowed = (Mode == Paint::Occluder || Mode == Paint::Ghost) && maxXf >= window.x - window.radius &&
                          minXf <= window.x + window.radius && maxYf >= window.y - window.radius &&
                          minYf <= window.y + window.radius;
    // A ghost has nothing to paint outside the window, so its rows need no visit.
    if (Mode == Paint::Ghost && !windowed) return;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The row's span where every edge is non-negative, found per edge; widened by a pixel so
        // that rounding never opens a crack, the exact test below deciding the borders.
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        bool empty = false;
        auto clip = [&](float A, float B, float C) {
            const float r = B * py + C;   // e = A * (x + 0.5) + r
            // Where A is positive the edge bounds the span on the left, where negative on the
            // right. With A near zero the edge is horizontal and the whole row is either in or
            // out.
            if (A > 1e-12f) lo = std::max(lo, -r / A - 0.5f - 1);
            else if (A < -1e-12f) hi = std::min(hi, -r / A - 0.5f + 1);
            else if (r < 0) empty = true;
        };
        clip(A0, B0, C0);
        clip(A1, B1, C1);
        clip(A2, B2, C2);
        if (empty || lo > hi) continue;
        const int xs = std::max(x0, static_cast<int>(std::floor(lo)));
        const int xe = std::min(x1, static_cast<int>(std::ceil(hi)));
        const float fx = static_cast<float>(xs) + 0.5f;
        // Evaluated in full at the first pixel centre of the row, then stepped by addition.
        float e0 = A0 * fx + B0 * py + C0;
        float e1 = A1 * fx + B1 * py + C1;
        float e2 = A2 * fx + B2 * py + C2;
        float iz = Dx * fx + Dy * py + D0;
        const size_t row = static_cast<size_t>(y) * width;
        for (int x = xs; x <= xe; ++x) {
            // Zero counts as inside, so a pixel centre exactly on an edge shared by two triangles
            // is not left as a gap.
            if (e0 >= 0 && e1 >= 0 && e2 >= 0) {
                const size_t i = row + x;
                // Strictly nearer: at equal depth the opaque surface drawn first stays.
                if (iz > depth[i]) {
                    if constexpr (Mode == Paint::Translucent) {
                        color[i] = Blend(color[i], srcRB, srcG, keep);
                    } else if constexpr (Mode == Paint::Ghost) {
                        const float a = WindowAlpha(static_cast<float>(x) + 0.5f, py, iz);
                        if (a < 1) {
                            // Opacity runs from 0.22 in the core to 1 at the rim; for a = 0.5 k is
                            // 0.61 and ga 156. Depth is not written, as for translucent triangles.
                            const float k = GhostAlpha + (1 - GhostAlpha) * a;
                            const uint32_t ga = static_cast<uint32_t>(k * 255.0f + 0.5f);
                            color[i] = Blend(color[i], (argb & 0xff00ffu) * ga, (argb & 0x00ff00u) * ga, 255 - ga);
                        }
                    } else {
                        // A pixel the window thins out keeps its old depth as well as its colour,
                        // so things behind the occluder can still be drawn there later.
                        if (Mode == Paint::Opaque || !windowed || WindowAlpha(static_cast<float>(x) + 0.5f, py, iz) >= 1) {
                            depth[i] = iz;
                            color[i] = argb | 0xff000000u;
                        }
                    }
                }
            }
            e0 += A0;
            e1 += A1;
            e2 += A2;
            iz += Dx;
        }
    }
}

}  // namespace frontend
