#pragma once
// Steps bodies and volumes in every fixed step: kinematic bodies move by velocity; dynamic bodies
// move by velocity and slide along solid volumes (in sub-steps no longer than their own thickness,
// so walking speeds do not tunnel through walls); then overlaps are found through a uniform grid
// and the trigger and contact messages of Collider.h are delivered. Dynamic bodies at rest are not
// pushed out of what they overlap. One per engine; it keeps no state across scenes.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/PhysicsGeometry.h"

namespace engine {

class Body;
class Collider;
class Component;

class Physics : public EngineSystem {
public:
    static constexpr float ContactOffset = 0.01f;   // solid volumes this close count as touching
    static constexpr float CellSize = 2.0f;         // broad-phase grid cell edge, metres

    static Physics& Instance();   // the current engine's

    Physics() = default;

    void Step(Phase phase) override;
    void OnSceneUnloaded(Scene& scene) override;
    size_t PairCount() const { return pairs.size(); }   // pairs now reporting Stay

    // Internal: kept up to date by Collider and Body as they are switched on and off.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Body* body);
    void Remove(Body* body);

private:
    struct Entry {
        Collider* collider;
        Body* body;
        Volume volume;
        Aabb bounds;
        bool trigger;
    };
    struct Pair {
        uint32_t lo, hi;    // serials of a and b
        bool trigger;
        Ref<Collider> a, b;
        Ref<SceneObject> bodyA, bodyB;   // objects of the bodies each side reports for
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    enum class Message { Enter, Stay, Exit };
    struct Event {
        Message message;
        Pair pair;
    };
    struct CellRange {
        int x0, y0, z0, x1, y1, z1;
        int64_t Count() const { return int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
    };
    struct CellNode {   // one entry filed in one cell; chained per hash bucket
        uint64_t key;
        int entry;
        int next;
    };

    static CellRange RangeOf(const Aabb& box);
    void MoveKinematic(float dt);
    void Gather();
    void BuildGrid(float dt);
    template <class F> void Query(const Aabb& box, F&& visit);
    void MoveAndSlide(Body& body, const std::vector<int>& group, Vector3 delta);
    void FindPairs();
    void Deliver(const std::vector<Event>& events);
    void Deliver(const Event& event);
    bool IsCurrent(const Pair& pair) const;

    std::vector<Collider*> colliders;
    std::vector<Body*> bodies;
    uint32_t nextSerial = 1;

    // Per-step scratch, kept for its capacity.
    std::vector<Entry> entries;
    std::vector<std::vector<int>> groups;   // entries of each body, by the body's index
    std::unordered_map<const SceneObject*, Body*> bodyOf;
    std::vector<CellRange> ranges;
    std::vector<CellNode> nodes;
    std::vector<int> buckets;               // first node of each hash bucket, or -1
    std::vector<int> large;                 // entries spanning too many cells to file
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
    std::vector<int> scratchSolids, scratchObstacles;
    std::vector<Volume> scratchVolumes;
    std::vector<Pair> fresh;
    std::vector<Event> events;

    std::vector<Pair> pairs;                // sorted; reported last step and not yet ended
    int delivering = 0;                     // handlers running
    std::vector<Event> deferred;            // pairs ended by a handler, told after its message
};

}  // namespace engine
