#pragma once
// Steps bodies and volumes in every fixed step: kinematic bodies move by velocity; dynamic bodies
// move by velocity and slide along solid volumes (in sub-steps no longer than their own thickness,
// so walking speeds do not tunnel through walls); then overlaps are found through uniform grids
// and the trigger and contact messages of Collider.h are delivered. Dynamic bodies at rest are not
// pushed out of what they overlap. One per engine; it keeps no state across scenes.
//
// What it keeps between steps, so that a step costs what moved: each volume's world form, read
// again only when its transform tells of a move, its object is being destroyed, it reports for
// another body, or a PhysicsField was written (then every volume is read); volumes without a body
// filed in a grid once and refiled only when they move (volumes of bodies are filed afresh every
// step); which body each volume reports for, found again only for the volumes below a body that
// came or went or below an object that moved to another parent; the pairs of two unchanged volumes.
// Pairs are formed only between volumes whose layers meet (LayerMatrix.h), and a message goes only
// to components that override its hook.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/LayerMatrix.h"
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
    void OnReparented(SceneObject& object) override;
    size_t PairCount() const { return pairs.size(); }   // pairs now reporting Stay
    size_t VolumeCount() const { return entries.size(); }   // volumes switched on
    bool attachEverything = false;   // find every volume's body again on any change (the old way, for benchmarks)
    bool readEverything = false;     // read every volume at every step (the old way, for benchmarks)

    // Which layers meet: the project's (read on first use), or one set here.
    const LayerMatrix& Layers();
    void SetLayers(LayerMatrix matrix);
    void LoadLayers();   // reads the project's again (a scene load does)

    // Internal: kept up to date by Collider and Body as they are switched on and off.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Body* body);
    void Remove(Body* body);
    // Internal: the object's volumes are read at the next step (its pose moved, or it is being
    // destroyed); after a write of a PhysicsField, every volume is.
    void NoteChanged(SceneObject& object);
    void NoteFieldWritten() { readAll = true; }

private:
    struct CellRange {
        int x0, y0, z0, x1, y1, z1;
        int64_t Count() const { return int64_t(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1); }
        bool Large() const { return Count() <= 0 || Count() > MaxCellsPerEntry; }
        bool operator==(const CellRange&) const = default;
    };
    // One per enabled collider, at the collider's physicsIndex. What every step reads of an
    // unchanged volume comes first, in one cache line.
    struct alignas(64) Entry {
        Collider* collider;
        SceneObject* object;         // the collider's
        Body* body = nullptr;        // the body it reports for
        uint32_t poseChanges = 0;    // of the transform when `volume` was computed
        std::array<float, 6> shape{};   // the collider's own fields then
        uint8_t layer = 0;           // its object's, 0 to 31
        bool trigger = false;
        bool skip = false;           // its object is being destroyed: no pairs, no obstacle
        bool posed = false;          // `volume` was computed
        bool changed = false;        // volume, trigger flag, layer or body differ from the last step's
        bool dirty = false;          // to be read at the next step
        bool reattached = false;     // reports for another body since the last step
        bool filed = false;          // in the still grid (it has no body)
        Volume volume{};
        Aabb bounds{};
        CellRange cells{};           // where it is filed in the still grid
    };
    struct Pair {
        uint32_t lo, hi;    // serials of a and b
        bool trigger;
        Ref<Collider> a, b;
        Ref<SceneObject> bodyA, bodyB;   // objects of the bodies each side reports for
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Overlap {   // a pair found this step, before it is compared with the last step's
        uint32_t lo, hi;
        bool trigger;
        Collider *a, *b;
        SceneObject *bodyA, *bodyB;
        bool operator<(const Overlap& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Key {
        uint32_t lo, hi;
        bool trigger;
    };
    enum class Message { Enter, Stay, Exit };
    struct Hearer {
        Ref<Component> component;
        int side;   // 0 hears of b, 1 of a
    };
    struct CellNode {   // one entry filed in one cell of its layer; chained per hash bucket
        uint64_t key;
        int layer;
        int entry;
        int next;
    };
    static constexpr int MaxCellsPerEntry = 64;   // larger volumes are tested against every query

    static CellRange RangeOf(const Aabb& box);
    void MoveKinematic(float dt);
    void Attach();
    bool Refresh();   // whether any volume changed since the last step
    void Read(int index, bool& any);   // one volume's fields, pose and filing
    void MarkDirty(int index);
    void MarkChanged(int index);
    void File(int index);
    void Unfile(int index);
    void BuildGrid(float dt);
    // Visits the entries whose bounds overlap `box` and whose layer is a bit of `layerMask`: those
    // with a body, and those without one when `still`.
    template <class F> void Query(const Aabb& box, uint32_t layerMask, bool still, F&& visit);
    void MoveAndSlide(Body& body, const std::vector<int>& group, Vector3 delta);
    void FindPairs();
    void Compare();
    void Deliver(Message message, const Pair& pair);
    void DrainDeferred();

    std::vector<Entry> entries;
    std::vector<Body*> bodies;
    uint32_t nextSerial = 1;
    LayerMatrix layers;
    bool layersLoaded = false;

    // Which body each volume reports for; found again for new volumes and below what changed.
    bool bodiesChanged = true;              // `bodyOf` is made again
    bool attachAll = true;                  // every volume looks for its body again
    std::vector<Collider*> attachEntries;   // new volumes (taken out again when switched off)
    std::vector<Ref<SceneObject>> attachBelow;   // objects whose subtrees look again
    void AttachEntry(Entry& e);
    bool layersChanged = true;              // every pair is tested afresh in the next step
    bool structureChanged = true;           // volumes came or went, or pairs were ended, since the last step
    std::unordered_map<const SceneObject*, Body*> bodyOf;

    // The grid of volumes without a body, kept between steps: cells found by an open-addressed
    // table (a power of two, at most half full; a cell once made stays, emptied).
    struct CellSlot {
        uint64_t key = EmptyCell;
        int list = -1;   // in stillLists
    };
    static constexpr uint64_t EmptyCell = ~0ull;   // no cell key has every bit set
    std::vector<CellSlot> stillSlots = std::vector<CellSlot>(1024);
    std::vector<std::vector<int>> stillLists;
    std::vector<int>& StillCell(uint64_t key);            // made when missing
    const std::vector<int>* FindStillCell(uint64_t key) const;
    std::vector<int> stillLarge;

    // Per-step scratch, kept for its capacity.
    std::vector<int> moving;                // entries with a body
    std::vector<int> changedStill;          // entries without one that changed since the last step

    // Entries by index, kept across steps (Remove moves the last one's index into its place).
    bool readAll = true;                    // every entry is read at the next step
    std::vector<int> dirty;                 // entries to read at the next step
    std::vector<int> changedList;           // entries changed in this step
    std::vector<int> bodied;                // entries with a body
    std::vector<std::vector<int>> groups;   // entries of each body, by the body's index
    std::vector<CellRange> ranges;          // of each moving entry
    std::vector<CellNode> nodes;
    std::vector<int> buckets;               // first node of each hash bucket, or -1
    std::vector<int> large;                 // moving entries spanning too many cells to file
    uint32_t movingLayers = 0;              // layers of the moving entries
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
    std::vector<int> scratchSolids, scratchObstacles;
    std::vector<Volume> scratchVolumes;
    std::vector<int> scratchLayers;
    std::vector<Overlap> fresh;
    std::vector<Pair> nextPairs, exits;
    std::vector<Key> enters, stays;         // pairs to tell of, looked up again when told
    std::vector<Hearer> hearers;            // a stack: a delivery's hearers sit above the outer one's

    std::vector<Pair> pairs;                // sorted; reported last step and not yet ended
    int delivering = 0;                     // handlers running
    bool draining = false;
    std::vector<Pair> deferred;             // pairs ended by a handler, told after its message
};

}  // namespace engine
