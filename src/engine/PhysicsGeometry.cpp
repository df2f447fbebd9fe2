#include "engine/PhysicsGeometry.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Compared with squared lengths in ClosestOnSegments and Across, where it means a length of 0.001,
// but with a plain distance in CapsuleCapsule.
constexpr float Tiny = 1e-6f;

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float Get(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Radius of a box projected on a unit axis.
float ProjectedRadius(const Volume& box, Vector3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += Get(box.halfExtents, i) * std::fabs(Vector3::Dot(box.axes[i], axis));
    return r;
}

bool AlongWorld(const Volume& box) {
    return box.axes[0] == Vector3::Right() && box.axes[1] == Vector3::Up() && box.axes[2] == Vector3::Forward();
}

VolumeContact BoxBox(const Volume& a, const Volume& b) {
    const Vector3 t = b.center - a.center;
    VolumeContact best;
    float bestScore = std::numeric_limits<float>::max();
    // False when `axis` separates the boxes. Edge axes must beat face axes clearly, so that a box
    // resting flat on another is pushed along the face normal rather than along a near-tie.
    auto test = [&](Vector3 axis, bool edge) {
        float len2 = axis.SqrMagnitude();
        if (len2 < 1e-6f) return true;   // parallel edges: the face axes cover this
        axis = axis / std::sqrt(len2);
        float dist = Vector3::Dot(t, axis);
        float depth = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(dist);
        if (depth <= 0) return false;
        float score = edge ? depth * 1.05f + 1e-4f : depth;
        if (score < bestScore) {
            bestScore = score;
            best.depth = depth;
            best.normal = dist >= 0 ? axis : -axis;
        }
        return true;
    };
    // Two boxes along the world's axes (most of an inn's): b's faces and every edge axis repeat
    // a's faces exactly (or vanish), so they could neither separate the boxes nor win.
    if (AlongWorld(a) && AlongWorld(b)) {
        for (int i = 0; i < 3; ++i)
            if (!test(a.axes[i], false)) return {};
        best.hit = true;
        return best;
    }
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], false) || !test(b.axes[i], false)) return {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(Vector3::Cross(a.axes[i], b.axes[j]), true)) return {};
    best.hit = true;
    return best;
}

// Closest points of segments p1-q1 and p2-q2.
void ClosestOnSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= Tiny && e <= Tiny) {
        // two points
    } else if (a <= Tiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= Tiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // denom is a * e * sin² of the angle between the segments, so comparing it with a * e
            // makes the parallel test independent of their lengths. Parallel segments have no
            // single nearest pair, and the middle of the first is taken to start from.
            s = denom > Tiny * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.5f;
            t = (b * s + f) / e;
            // The best t for this s lies past an end of the second segment: hold t at that end and
            // solve s again for it, or the pair would not be the nearest.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Any unit vector across `d`.
Vector3 Across(Vector3 d) {
    Vector3 n = Vector3::Cross(d, Vector3::Up());
    if (n.SqrMagnitude() < Tiny) n = Vector3::Cross(d, Vector3::Right());
    n = n.Normalized();
    return n == Vector3::Zero() ? Vector3::Up() : n;
}

VolumeContact CapsuleCapsule(const Volume& a, const Volume& b) {
    Vector3 ca, cb;
    ClosestOnSegments(a.pointA, a.pointB, b.pointA, b.pointB, ca, cb);
    Vector3 d = cb - ca;
    float dist = d.Magnitude(), reach = a.radius + b.radius;
    if (dist >= reach) return {};
    // Where the core segments cross there is no direction between the nearest points, so the
    // centres give one; if those coincide too, any direction across the first capsule will do.
    Vector3 normal = dist > Tiny ? d / dist : (b.center - a.center).Normalized();
    if (normal == Vector3::Zero()) normal = Across(a.pointB - a.pointA);
    return {true, reach - dist, normal};
}

Vector3 ClampToBox(Vector3 p, Vector3 e) {
    return {Mathf::Clamp(p.x, -e.x, e.x), Mathf::Clamp(p.y, -e.y, e.y), Mathf::Clamp(p.z, -e.z, e.z)};
}

// The t in 0..1 where p0 + seg * t comes nearest the box [-e, e]. The squared distance is convex
// and quadratic between the points where the segment crosses a face's plane: each piece's
// minimum is solved exactly and the best one kept.
float ClosestOnSegmentToBox(Vector3 p0, Vector3 seg, Vector3 e) {
    const float p[3] = {p0.x, p0.y, p0.z}, d[3] = {seg.x, seg.y, seg.z}, h[3] = {e.x, e.y, e.z};
    // The two ends and at most two crossings per axis, kept in order as they are found.
    float cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) continue;
        for (float face : {-h[i], h[i]}) {
            float t = (face - p[i]) / d[i];
            // Written as a negation so that a NaN is rejected too. Crossings at 0 or 1 add
            // nothing, as both ends are already cuts.
            if (!(t > 0 && t < 1)) continue;
            int k = n++;
            for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];   // stops at cuts[0] = 0 < t
            cuts[k] = t;
        }
    }
    float bestT = 0, best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < n; ++k) {
        // No face plane is crossed inside a piece, so its midpoint tells for the whole piece which
        // faces the segment is beyond.
        float lo = cuts[k], hi = cuts[k + 1], mid = 0.5f * (lo + hi);
        // f(t) = a t^2 + b t + c on this piece.
        float a = 0, b = 0, c = 0;
        for (int i = 0; i < 3; ++i) {
            float at = p[i] + d[i] * mid;
            if (at > h[i] || at < -h[i]) {
                float o = p[i] - (at > h[i] ? h[i] : -h[i]);
                a += d[i] * d[i];
                b += 2 * d[i] * o;
                c += o * o;
            }
        }
        // With a near 0 the distance hardly changes along the piece, as when it runs parallel to a
        // face, and an end serves. For p.x = -3, d.x = 6, h.x = 1 the cuts are 1/3 and 2/3; on the
        // first piece a = 36 and b = -24, giving t = 1/3, where the segment reaches the face
        // plane.
        float t = a > 1e-12f ? Mathf::Clamp(-b / (2 * a), lo, hi) : (b > 0 ? lo : hi);
        float f = (a * t + b) * t + c;
        if (f < best) best = f, bestT = t;
    }
    return bestT;
}

VolumeContact CapsuleBox(const Volume& cap, const Volume& box) {
    // In the box's frame the box is [-e, e].
    auto local = [&](Vector3 p) {
        Vector3 d = p - box.center;
        return Vector3{Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
    };
    const Vector3 e = box.halfExtents, p0 = local(cap.pointA), seg = local(cap.pointB) - p0;
    const float t = ClosestOnSegmentToBox(p0, seg, e);
    Vector3 p = p0 + seg * t, d = p - ClampToBox(p, e);
    float dist = d.Magnitude();
    auto world = [&](Vector3 v) { return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z; };
    // Below this distance d is too short to give a reliable direction, so the case is handled as a
    // segment inside the box.
    if (dist > 1e-5f) {
        if (dist >= cap.radius) return {};
        return {true, cap.radius - dist, world(-d / dist)};
    }
    // The segment reaches into the box: the shortest way out along the box faces and the
    // segment-edge axes.
    VolumeContact best;
    best.depth = std::numeric_limits<float>::max();
    Vector3 candidates[6] = {Vector3::Right(), Vector3::Up(), Vector3::Forward(), Vector3::Cross(seg, Vector3::Right()),
                             Vector3::Cross(seg, Vector3::Up()), Vector3::Cross(seg, Vector3::Forward())};
    for (Vector3 axis : candidates) {
        float len2 = axis.SqrMagnitude();
        if (len2 < 1e-8f) continue;
        axis = axis / std::sqrt(len2);
        float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y) + e.z * std::fabs(axis.z);
        float s0 = Vector3::Dot(p0, axis), s1 = Vector3::Dot(p0 + seg, axis);
        // pushBack is the travel along -axis that frees the capsule, pushOn the travel along
        // +axis. With r = 1, radius 0.5 and both ends at 0.8 they are 2.3 and 0.7, so it leaves
        // along +axis and the normal is -axis, towards the box.
        float pushBack = std::max(s0, s1) + cap.radius + r, pushOn = r - (std::min(s0, s1) - cap.radius);
        if (pushBack <= 0 || pushOn <= 0) return {};
        float depth = std::min(pushBack, pushOn);
        if (depth < best.depth) {
            best.depth = depth;
            best.normal = world(pushBack < pushOn ? axis : -axis);
        }
    }
    best.hit = true;
    return best;
}

VolumeContact Flipped(VolumeContact c) {
    c.normal = -c.normal;
    return c;
}

}  // namespace

// Covers the box at both ends of the move d, and so everywhere along that straight path.
Aabb Aabb::Swept(Vector3 d) const { return {Min(min, min + d), Max(max, max + d)}; }

Volume Volume::Box(Vector3 center, const Quaternion& rotation, Vector3 halfExtents) {
    Volume v;
    v.kind = Kind::Box;
    v.center = center;
    v.axes[0] = rotation * Vector3::Right();
    v.axes[1] = rotation * Vector3::Up();
    v.axes[2] = rotation * Vector3::Forward();
    // Negative half extents would shrink the projected radii and hide overlaps, so signs are
    // dropped.
    v.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return v;
}

Volume Volume::Capsule(Vector3 a, Vector3 b, float radius) {
    Volume v;
    v.kind = Kind::Capsule;
    v.pointA = a;
    v.pointB = b;
    v.center = (a + b) * 0.5f;
    v.radius = std::fabs(radius);
    return v;
}

Aabb Volume::Bounds() const {
    if (kind == Kind::Capsule) {
        Vector3 r{radius, radius, radius};
        return {Min(pointA, pointB) - r, Max(pointA, pointB) + r};
    }
    // Each axis adds its reach along x, y and z: a cube of half extent 1 turned 45 degrees about y
    // reaches 0.707 + 0.707 = 1.414 along x.
    Vector3 ext;
    for (int i = 0; i < 3; ++i) {
        ext.x += Get(halfExtents, i) * std::fabs(axes[i].x);
        ext.y += Get(halfExtents, i) * std::fabs(axes[i].y);
        ext.z += Get(halfExtents, i) * std::fabs(axes[i].z);
    }
    return {center - ext, center + ext};
}

// Moves the fields of both kinds without asking which is in use. A capsule needs its center moved
// as well, since CapsuleCapsule falls back on it.
Volume Volume::Translated(Vector3 d) const {
    Volume v = *this;
    v.center += d;
    v.pointA += d;
    v.pointB += d;
    return v;
}

// A box keeps its sharp corners, so they move out by more than margin, while a capsule grows
// evenly.
Volume Volume::Inflated(float margin) const {
    Volume v = *this;
    if (kind == Kind::Capsule) v.radius += margin;
    else v.halfExtents += Vector3{margin, margin, margin};
    return v;
}

// Half the smallest thickness, not the whole: a radius or a half extent.
float Volume::Thinnest() const {
    if (kind == Kind::Capsule) return radius;
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

VolumeContact Intersect(const Volume& a, const Volume& b) {
    using K = Volume::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    if (a.kind == K::Capsule && b.kind == K::Capsule) return CapsuleCapsule(a, b);
    if (a.kind == K::Capsule) return CapsuleBox(a, b);
    // CapsuleBox takes the capsule first, so the arguments are swapped and the normal turned back
    // to point from a to b.
    return Flipped(CapsuleBox(b, a));
}

}  // namespace engine
