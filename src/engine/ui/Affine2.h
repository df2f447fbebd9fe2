#pragma once
// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Carries a widget's local space
// (origin at its pivot) onto its canvas's output plane.
#include <cmath>

#include "engine/Math.h"

namespace engine::ui {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees) {   // counter-clockwise
        float r = degrees * Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // (this * o)(p) == this(o(p)): `o` applies first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Point(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 Direction(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // A map squashed flat (scale 0) has no inverse; callers treat it as covering nothing.
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    Affine2 Inverse() const {
        float det = Determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine::ui
