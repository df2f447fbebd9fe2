#pragma once
// World-space volumes and the narrow phase between them: oriented boxes (separating axes) and
// capsules (a segment swept by a radius).
#include "engine/Math.h"

namespace engine {

// Axis-aligned bounds, for the broad phase.
struct Aabb {
    Vector3 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    Aabb Expanded(float margin) const {
        Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    Aabb Swept(Vector3 d) const;   // covers the bounds at both ends of a move by `d`
};

// One collider's volume, posed in the world.
struct Volume {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;                                   // box centre, or the capsule's
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};   // box: unit axes
    Vector3 halfExtents;                              // box: half sizes along its axes
    Vector3 pointA, pointB;                           // capsule: ends of the inner segment
    float radius = 0;                                 // capsule

    static Volume Box(Vector3 center, const Quaternion& rotation, Vector3 halfExtents);
    static Volume Capsule(Vector3 a, Vector3 b, float radius);

    Aabb Bounds() const;
    Volume Translated(Vector3 d) const;
    Volume Inflated(float margin) const;   // grown by `margin` on every side
    float Thinnest() const;                // smallest half thickness
};

// How two volumes meet: `depth` along `normal` (pointing from the first to the second) is the
// shortest move of the first that separates them.
struct VolumeContact {
    bool hit = false;
    float depth = 0;
    Vector3 normal;
};

VolumeContact Intersect(const Volume& a, const Volume& b);

}  // namespace engine
