/*
 * Moves bodies by their velocity in the fixed step, keeps dynamic ones out of solid volumes, and
 * tells components when two collider volumes begin, go on or cease to overlap. A step runs in a
 * set order: kinematic moves, Attach (which body owns a volume), Refresh (world volumes),
 * BuildGrid and MoveAndSlide, then FindPairs and Compare, with handlers called last. The index
 * lists and both grids hold indices into `entries`, so an entry that changes its index must be
 * renamed in whatever outlives the step. Volumes without a body stay in a grid kept between steps;
 * those of bodies go into one built afresh.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr float GridMargin = 0.1f;       // room for push-outs beyond a body's planned move
constexpr float PushThreshold = 1e-5f;   // shallower overlaps are left alone
constexpr int PushIterations = 6;
constexpr int MaxSubSteps = 256;

// Floor rather than a plain cast, which rounds toward zero and would put -0.5 and 0.5 cells into
// the same cell 0; floor gives -1 and 0.
int CellOf(float v) { return static_cast<int>(std::floor(v / Physics::CellSize)); }

// Packs 21 bits per axis, negatives wrapping round (-1 becomes 0x1fffff), so the top bit stays
// clear. Cells 2^21 apart on an axis share a key; that merely adds candidates, since Query still
// tests the bounds.
uint64_t CellKey(int x, int y, int z) {
    constexpr uint64_t Mask = (1u << 21) - 1;
    return (static_cast<uint64_t>(x) & Mask) << 42 | (static_cast<uint64_t>(y) & Mask) << 21 |
           (static_cast<uint64_t>(z) & Mask);
}

// `buckets` must be a power of two, as the last line masks instead of dividing. Different cells or
// layers can land in one bucket, so whoever walks it compares the key and layer as well.
size_t Bucket(uint64_t key, int layer, size_t buckets) {
    key += static_cast<uint64_t>(layer) * 0x9e3779b97f4a7c15ULL;
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (buckets - 1);
}

using HookMethod = void (Component::*)(Collider&);

// `message` is the number of a Message: 0 Enter, 1 Stay, 2 Exit. The tables here, in HookBit and
// in HookName must keep that same order, or a component would be asked about one hook and called
// on another.
HookMethod HookFor(bool trigger, int message) {
    static constexpr HookMethod triggers[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                              &Component::OnTriggerExit};
    static constexpr HookMethod contacts[] = {&Component::OnContactEnter, &Component::OnContactStay,
                                              &Component::OnContactExit};
    return trigger ? triggers[message] : contacts[message];
}

Hook HookBit(bool trigger, int message) {
    static constexpr Hook triggers[] = {TriggerEnterHook, TriggerStayHook, TriggerExitHook};
    static constexpr Hook contacts[] = {ContactEnterHook, ContactStayHook, ContactExitHook};
    return trigger ? triggers[message] : contacts[message];
}

const char* HookName(bool trigger, int message) {
    static constexpr const char* triggers[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr const char* contacts[] = {"OnContactEnter", "OnContactStay", "OnContactExit"};
    return trigger ? triggers[message] : contacts[message];
}

bool Receives(const SceneObject* o) { return o && o->activeInHierarchy() && !o->IsDestroying(); }

// Orders pairs by the lower serial, then the higher: (3, 7), (3, 9), (4, 5). The trigger flag is
// left out, so a pair that changes kind keeps its place and Compare can notice the change.
template <class A, class B> bool Before(const A& a, const B& b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }

}  // namespace

Physics& Physics::Instance() { return Engine::Instance().physics(); }

// Loads the project's matrix on first use, unless SetLayers has already supplied one.
const LayerMatrix& Physics::Layers() {
    if (!layersLoaded) LoadLayers();
    return layers;
}

// A new matrix can make or break pairs between volumes that did not move, so `layersChanged` keeps
// the next step from being skipped and makes FindPairs look everything up again.
void Physics::SetLayers(LayerMatrix matrix) {
    layers = std::move(matrix);
    layersLoaded = true;
    layersChanged = true;
}

void Physics::LoadLayers() { SetLayers(LayerMatrix::Project()); }

// Adding twice does nothing. A collider added again after a Remove gets a new, higher serial, so
// it counts as the newest in pair order and obstacle order. Its body is found by the next Attach,
// not here.
void Physics::Add(Collider* c) {
    if (c->physicsIndex >= 0) return;
    c->physicsIndex = static_cast<int>(entries.size());
    c->serial = nextSerial++;
    entries.push_back({c, &c->gameObject()});
    ++c->transform().volumes;
    MarkDirty(c->physicsIndex);
    attachEntries.push_back(c);
    structureChanged = true;
}

// Takes the entry out by moving the last one into its place, so removal leaves no gap but renames
// one index. With entries 0 to 4, removing 1 puts entry 4 at 1, and each 4 in the lists and the
// still grid must become 1. `moving`, `groups` and `changedStill` are not patched, because Refresh
// rebuilds them before their next use.
void Physics::Remove(Collider* c) {
    if (c->physicsIndex < 0) return;
    std::erase(attachEntries, c);
    const int index = c->physicsIndex;
    const int last = static_cast<int>(entries.size()) - 1;
    --c->transform().volumes;
    // Done while the entry still holds its cells; the still grid stores bare indices and would
    // otherwise point at whichever entry comes to sit here.
    if (entries[index].filed) Unfile(index);
    // Out of the lists by index; the last entry takes its place in them.
    auto lists = [this](const Entry& e) {
        return std::array<std::pair<std::vector<int>*, bool>, 3>{
            {{&dirty, e.dirty}, {&changedList, e.changed}, {&bodied, e.body != nullptr}}};
    };
    // The entry's own flags say which lists hold it, so a list without it is not searched.
    for (auto [list, in] : lists(entries[index]))
        if (in) std::erase(*list, index);
    if (index != last) {
        // The moved entry is filed under its old index, so it leaves the grid as `last` and
        // returns as `index`.
        const bool refile = entries[last].filed;
        if (refile) Unfile(last);
        entries[index] = entries[last];
        entries[index].collider->physicsIndex = index;
        if (refile) File(index);
        // `entries[index]` is now the moved entry, so these are its flags and not those of the
        // removed one.
        for (auto [list, in] : lists(entries[index]))
            if (in) std::replace(list->begin(), list->end(), last, index);
    }
    entries.pop_back();
    c->physicsIndex = -1;
    structureChanged = true;
    // Its pairs end now, while it can still be handed to the other side; inside a handler, right
    // after the message being delivered, so that everyone hears it before the end.
    std::vector<Pair> ended;
    // erase_if keeps the order of what remains, so `pairs` stays sorted for the binary search a
    // running step may still be doing.
    std::erase_if(pairs, [&](Pair& p) {
        if (p.lo != c->serial && p.hi != c->serial) return false;
        ended.push_back(std::move(p));
        return true;
    });
    if (delivering > 0) {
        deferred.insert(deferred.end(), std::make_move_iterator(ended.begin()), std::make_move_iterator(ended.end()));
    } else {
        for (const Pair& p : ended) Deliver(Message::Exit, p);
    }
}

// The body may now be the nearest one for volumes on its object and below, so that whole subtree
// is queued for Attach.
void Physics::Add(Body* b) {
    if (b->physicsIndex >= 0) return;
    b->physicsIndex = static_cast<int>(bodies.size());
    bodies.push_back(b);
    bodiesChanged = true;
    attachBelow.emplace_back(&b->gameObject());
    structureChanged = true;
}

void Physics::Remove(Body* b) {
    if (b->physicsIndex < 0) return;
    bodies[b->physicsIndex] = bodies.back();
    bodies[b->physicsIndex]->physicsIndex = b->physicsIndex;
    bodies.pop_back();
    // Set last: when `b` is itself the last body, the swap above has just written its old index
    // back into it.
    b->physicsIndex = -1;
    bodiesChanged = true;
    attachBelow.emplace_back(&b->gameObject());
    structureChanged = true;
}

// Pairs with a side in the unloaded scene, or with a side already gone, are dropped without an
// Exit message.
void Physics::OnSceneUnloaded(Scene& scene) {
    structureChanged = true;
    std::erase_if(pairs, [&](const Pair& p) {
        return !p.a || !p.b || &p.a->scene() == &scene || &p.b->scene() == &scene;
    });
}

void Physics::Step(Phase phase) {
    if (phase != Phase::FixedStep) return;
    const float dt = Time::fixedDeltaTime();
    // Called for its effect: the code below reads `layers` directly, so the matrix must be loaded
    // by now.
    Layers();
    MoveKinematic(dt);
    // Attach comes before Refresh, which uses an entry's body to choose its grid and its group.
    // Kinematic bodies have moved by then, so their volumes are read at the new place.
    Attach();
    const bool changed = Refresh();
    bool sliding = false;
    // A dynamic body with a velocity needs the full step even when no volume changed, since its
    // move is still to come.
    for (Body* b : bodies)
        if (!b->isKinematic && b->velocity != Vector3::Zero() && !b->gameObject().IsDestroying()) sliding = true;
    if (!changed && !sliding && !structureChanged && !layersChanged) {
        // Nothing moved, changed, came or went since the last step: its pairs all stay.
        exits.clear();
        enters.clear();
        stays.clear();
        for (const Pair& p : pairs) stays.push_back({p.lo, p.hi, p.trigger});
    } else {
        BuildGrid(dt);
        // Bodies move one after another in list order. MoveAndSlide writes the new volumes back at
        // once, so a later body meets the earlier ones where they ended up.
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = *bodies[i];
            if (b.isKinematic || b.velocity == Vector3::Zero() || b.gameObject().IsDestroying()) continue;
            MoveAndSlide(b, groups[i], b.velocity * dt);
        }
        FindPairs();
        Compare();
    }
    // Cleared before any handler runs, so that a collider or body a handler adds or removes still
    // forces a full next step.
    structureChanged = false;

    // All Exits, then Enters, then Stays; a handler may end pairs told of later.
    for (const Pair& p : exits) Deliver(Message::Exit, p);
    // These lists hold keys, not pointers, because a handler can remove a collider and so erase
    // pairs. Each key is looked up again just before it is told, and a pair that has ended in the
    // meantime is passed over.
    for (auto* list : {&enters, &stays}) {
        const Message message = list == &enters ? Message::Enter : Message::Stay;
        for (const Key& key : *list) {
            auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, const Key& k) { return Before(p, k); });
            if (it != pairs.end() && it->lo == key.lo && it->hi == key.hi && it->trigger == key.trigger)
                Deliver(message, *it);
        }
    }
}

// Kinematic bodies take their whole move; no solid stops them.
void Physics::MoveKinematic(float dt) {
    for (Body* b : bodies)
        if (b->isKinematic && b->velocity != Vector3::Zero() && !b->gameObject().IsDestroying())
            b->transform().SetPosition(b->transform().position() + b->velocity * dt);
}

void Physics::OnReparented(SceneObject& object) {
    if (!entries.empty()) attachBelow.emplace_back(&object);
}

// Finds the body again for new colliders and for volumes below objects that were reparented or
// gained or lost a body. `attachEverything` widens pending work to all entries, but with nothing
// pending it costs nothing.
void Physics::Attach() {
    if (attachEverything && (bodiesChanged || !attachEntries.empty() || !attachBelow.empty())) attachAll = true;
    if (bodiesChanged) {
        bodiesChanged = false;
        bodyOf.clear();
        // emplace keeps the first, so of two bodies on one object the earlier in the list owns the
        // volumes.
        for (Body* b : bodies) bodyOf.emplace(&b->gameObject(), b);
    }
    if (attachAll) {
        attachAll = false;
        for (Entry& e : entries) AttachEntry(e);
    } else {
        // These plain pointers are still valid, as Remove takes a collider out of `attachEntries`
        // first.
        for (Collider* c : attachEntries) AttachEntry(entries[c->physicsIndex]);
        // The volumes below what moved or what gained or lost a body.
        std::vector<SceneObject*> below;
        for (auto& ref : attachBelow)
            if (SceneObject* o = ref.Get()) below.push_back(o);
        // Walks the subtree with its own stack instead of recursion. An object queued twice is
        // just handled twice, as AttachEntry does nothing when the body is the same.
        while (!below.empty()) {
            SceneObject* o = below.back();
            below.pop_back();
            for (auto& c : o->Components())
                if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->physicsIndex >= 0)
                    AttachEntry(entries[collider->physicsIndex]);
            const Transform& t = o->transform();
            for (int i = 0; i < t.childCount(); ++i) below.push_back(&t.GetChild(i)->gameObject());
        }
    }
    attachEntries.clear();
    attachBelow.clear();
}

// Nearest enabled body, as Collider::AttachedBody finds it, without a cast per component.
void Physics::AttachEntry(Entry& e) {
    Body* body = nullptr;
    if (!bodyOf.empty())
        for (Transform* t = &e.object->transform(); t; t = t->parent())
            if (auto it = bodyOf.find(&t->gameObject()); it != bodyOf.end()) {
                body = it->second;
                break;
            }
    // The entry must be read again, since gaining or losing a body moves it between the grids, and
    // `reattached` makes it count as changed. `bodied` is touched when a volume goes from no body
    // to one or back; going from one body to another, it is already listed.
    if (body != e.body) {
        const int index = e.collider->physicsIndex;
        e.reattached = true;
        MarkDirty(index);
        if (!e.body) bodied.push_back(index);
        else if (!body) std::erase(bodied, index);
    }
    e.body = body;
}

// Brings the entries up to date with their colliders and sorts the volumes of bodies into groups.
// Returns whether anything changed, which lets Step skip the rest when nothing did.
bool Physics::Refresh() {
    bool any = false;
    // What changed in the last step is old news now.
    for (int index : changedList) entries[index].changed = false;
    changedList.clear();
    changedStill.clear();
    if (readAll || readEverything) {
        readAll = false;
        constexpr size_t Ahead = 4;   // objects and colliders sit elsewhere in memory: ask for them early
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i + Ahead < entries.size()) {
                __builtin_prefetch(entries[i + Ahead].object);
                __builtin_prefetch(entries[i + Ahead].collider);
            }
            Read(static_cast<int>(i), any);
        }
    } else {
        // Read clears the dirty flag of each entry, so flags and list agree when the list is
        // emptied below.
        for (int index : dirty) Read(index, any);
    }
    dirty.clear();
    // The volumes of bodies are filed afresh every step, each body's in the list's order.
    std::sort(bodied.begin(), bodied.end());
    // `moving` is filled from the sorted list and so ascends by index. FindPairs relies on that to
    // know which of two volumes was looked up first.
    moving.clear();
    groups.resize(bodies.size());
    for (auto& g : groups) g.clear();
    for (int index : bodied) {
        const Entry& e = entries[index];
        if (e.skip) continue;
        // A body's physicsIndex is its place in `bodies`, so groups[i] holds the volumes of
        // bodies[i].
        groups[e.body->physicsIndex].push_back(index);
        moving.push_back(index);
    }
    // New stamps start at 0, which Query never uses as its current stamp, so a new entry does not
    // pass for already visited.
    if (stamps.size() < entries.size()) stamps.resize(entries.size(), 0);
    return any;
}

// Updates one entry from its collider and sets `any` if that changed something; it never clears
// `any`, so the calls add up over a pass.
void Physics::Read(int index, bool& any) {
    Entry& e = entries[index];
    e.dirty = false;
    const Collider& c = *e.collider;
    const bool skip = e.object->IsDestroying();
    if (skip != e.skip) any = true;
    e.skip = skip;
    // An object being destroyed may stay filed in the still grid; Query drops it by this flag.
    if (e.skip) return;
    const int layer = LayerMatrix::Clamp(e.object->layer);
    bool changed = e.reattached;
    e.reattached = false;
    if (c.isTrigger != e.trigger || layer != e.layer) {
        e.trigger = c.isTrigger;
        e.layer = static_cast<uint8_t>(layer);
        changed = true;
    }
    // The world form again only when the pose or the collider's own fields changed.
    const uint32_t poseChanges = e.object->transform().PoseChanges();
    const std::array<float, 6> shape = c.LocalShape();
    // The fields are compared bit by bit, so a NaN equals itself and does not count as a change on
    // each reading. `posed` is false for an entry MoveAndSlide shifted, which forces a fresh
    // reading from the transform.
    const bool moved = !e.posed || poseChanges != e.poseChanges || std::memcmp(&shape, &e.shape, sizeof shape) != 0;
    if (moved) {
        e.volume = c.WorldVolume();
        e.bounds = e.volume.Bounds();
        e.poseChanges = poseChanges;
        e.shape = shape;
        e.posed = true;
    }
    if (changed || moved) MarkChanged(index);
    any = any || e.changed;
    // An entry that is not being destroyed is in the still grid exactly when it has no body. A
    // move within the same cells needs no refiling, as the cells hold indices and the bounds are
    // read from the entry.
    if (e.body) {
        if (e.filed) Unfile(index);
    } else if (!e.filed) {
        File(index);
    } else if (moved && RangeOf(e.bounds) != e.cells) {
        Unfile(index);
        File(index);
    }
    if (!e.body && e.changed) changedStill.push_back(index);
}

// The flag keeps an index from being listed twice and tells Remove whether the list holds it.
// MarkChanged works the same way.
void Physics::MarkDirty(int index) {
    Entry& e = entries[index];
    if (e.dirty) return;
    e.dirty = true;
    dirty.push_back(index);
}

void Physics::MarkChanged(int index) {
    Entry& e = entries[index];
    if (e.changed) return;
    e.changed = true;
    changedList.push_back(index);
}

void Physics::NoteChanged(SceneObject& object) {
    for (auto& c : object.Components())
        if (auto* collider = As<Collider>(c.get()); collider && collider->physicsIndex >= 0) MarkDirty(collider->physicsIndex);
}

void NotePhysicsFieldWritten() {
    // What a builder writes is not in physics yet: its components get no OnEnable until it is done.
    if (Engine::Exists() && !Engine::Instance().Building()) Engine::Instance().physics().NoteFieldWritten();
}

// Puts a bodyless entry into each cell its bounds touch: a box over cells 0 to 1 in x and one cell
// in y and z is listed twice. One spanning too many cells goes into `stillLarge`, which is offered
// to every query that asks for still volumes.
void Physics::File(int index) {
    Entry& e = entries[index];
    e.cells = RangeOf(e.bounds);
    e.filed = true;
    const CellRange& r = e.cells;
    if (r.Large()) {
        stillLarge.push_back(index);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) StillCell(CellKey(x, y, z)).push_back(index);
}

// Uses the cells recorded by File, not the bounds: Read has already overwritten the bounds when it
// calls this, and the new ones could name other cells.
void Physics::Unfile(int index) {
    Entry& e = entries[index];
    e.filed = false;
    const CellRange& r = e.cells;
    if (r.Large()) {
        std::erase(stillLarge, index);
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                // A cell left empty keeps its slot. Freeing the slot would cut the probe chain and
                // hide cells placed beyond it.
                std::erase(StillCell(CellKey(x, y, z)), index);
            }
}

// Finds the cell's list, or adds an empty one, by stepping from the key's bucket to the next slot
// until the key or a free slot turns up. The table stays at most half full, so a free slot always
// ends the search. Callers use the returned list at once, before another call can add a cell.
std::vector<int>& Physics::StillCell(uint64_t key) {
    const size_t mask = stillSlots.size() - 1;
    for (size_t i = Bucket(key, 0, stillSlots.size());; i = (i + 1) & mask) {
        CellSlot& slot = stillSlots[i];
        if (slot.key == key) return stillLists[slot.list];
        if (slot.key != EmptyCell) continue;
        // With 64 slots the 32nd cell still fits (2 * 32 is not over 64), while the 33rd doubles
        // the table to 128.
        if (2 * (stillLists.size() + 1) > stillSlots.size()) {
            // Twice the room, every cell placed again.
            std::vector<CellSlot> old(stillSlots.size() * 2);
            old.swap(stillSlots);
            for (const CellSlot& s : old)
                if (s.key != EmptyCell)
                    for (size_t j = Bucket(s.key, 0, stillSlots.size());; j = (j + 1) & (stillSlots.size() - 1))
                        if (stillSlots[j].key == EmptyCell) {
                            // Slots move, lists do not: a slot carries the number of its list,
                            // which stays valid.
                            stillSlots[j] = s;
                            break;
                        }
            return StillCell(key);
        }
        slot = {key, static_cast<int>(stillLists.size())};
        return stillLists.emplace_back();
    }
}

// Unlike StillCell this never adds a cell, so queries through empty space do not grow the table.
const std::vector<int>* Physics::FindStillCell(uint64_t key) const {
    const size_t mask = stillSlots.size() - 1;
    for (size_t i = Bucket(key, 0, stillSlots.size());; i = (i + 1) & mask) {
        const CellSlot& slot = stillSlots[i];
        if (slot.key == key) return &stillLists[slot.list];
        if (slot.key == EmptyCell) return nullptr;
    }
}

Physics::CellRange Physics::RangeOf(const Aabb& box) {
    return {CellOf(box.min.x), CellOf(box.min.y), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.y), CellOf(box.max.z)};
}

// Files the volumes of bodies by cell and layer. `buckets` holds the newest node of each chain and
// `nodes` links back to older ones: the first node has next -1, a second in the same bucket has
// next 0. Kinematic bodies have already moved and are filed where they stand.
void Physics::BuildGrid(float dt) {
    ranges.clear();
    large.clear();
    nodes.clear();
    movingLayers = 0;
    size_t filed = 0;
    for (int index : moving) {
        const Entry& e = entries[index];
        movingLayers |= 1u << e.layer;
        Aabb box = e.bounds;
        // A dynamic body is filed along its whole planned move.
        if (!e.body->isKinematic) box = box.Swept(e.body->velocity * dt).Expanded(GridMargin);
        ranges.push_back(RangeOf(box));
        if (!ranges.back().Large()) filed += static_cast<size_t>(ranges.back().Count());
    }
    // A power of two, as Bucket needs, and at least twice the number of filings: 100 filings need
    // 200, so 64 grows to 256.
    size_t bucketCount = 64;
    while (bucketCount < filed * 2) bucketCount *= 2;
    buckets.assign(bucketCount, -1);
    for (size_t k = 0; k < moving.size(); ++k) {
        const CellRange& r = ranges[k];
        if (r.Large()) {
            large.push_back(moving[k]);
            continue;
        }
        for (int x = r.x0; x <= r.x1; ++x)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int z = r.z0; z <= r.z1; ++z) {
                    uint64_t key = CellKey(x, y, z);
                    const int layer = entries[moving[k]].layer;
                    int& head = buckets[Bucket(key, layer, bucketCount)];
                    nodes.push_back({key, layer, moving[k], head});
                    head = static_cast<int>(nodes.size()) - 1;
                }
    }
}

// Calls `visit` once for each entry whose layer is in the mask and whose bounds overlap the box.
// The box is compared with the entry's current bounds, while the cells of moving volumes date from
// BuildGrid, so a body must stay within its filed range to be found. `visit` must not start
// another Query, because the stamps are shared.
template <class F>
void Physics::Query(const Aabb& box, uint32_t layerMask, bool still, F&& visit) {
    // When the counter wraps to 0, old stamps could match again, so all are reset and counting
    // restarts at 1.
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    auto offer = [&](int index) {
        if (stamps[index] == stamp) return;
        // Marked before the tests, so an entry reached through several cells is tested once, even
        // if it fails.
        stamps[index] = stamp;
        const Entry& e = entries[index];
        if (!e.skip && ((layerMask >> e.layer) & 1u) && e.bounds.Overlaps(box)) visit(index);
    };
    // Moving entries are filed by layer: layers that cannot meet are not even looked at.
    const uint32_t movingMask = layerMask & movingLayers;
    if (still)
        for (int index : stillLarge) offer(index);
    for (int index : large) offer(index);
    const CellRange r = RangeOf(box);
    // A box over too many cells is checked against all entries instead. That includes the still
    // ones even when `still` is false, so such a caller has to check for a body itself.
    if (r.Large()) {
        for (size_t i = 0; i < entries.size(); ++i) offer(static_cast<int>(i));
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                uint64_t key = CellKey(x, y, z);
                if (still)
                    if (const auto* cell = FindStillCell(key))
                        for (int index : *cell) offer(index);
                // Takes the layers out of the mask from the lowest bit up: 0b1010 gives layer 1,
                // then layer 3.
                for (uint32_t layers = movingMask; layers; layers &= layers - 1) {
                    const int layer = std::countr_zero(layers);
                    for (int n = buckets[Bucket(key, layer, buckets.size())]; n >= 0; n = nodes[n].next)
                        if (nodes[n].key == key && nodes[n].layer == layer) offer(nodes[n].entry);
                }
            }
}

// Moves a body by `delta` in short parts and after each pushes it out of the solids it entered. A
// push undoes just the part of the move that goes into the surface, so the rest slides on: a part
// of (0.05, 0, 0.05) that ends 0.02 deep in a wall across x becomes (0.03, 0, 0.05). The body's
// velocity is left unchanged.
void Physics::MoveAndSlide(Body& body, const std::vector<int>& group, Vector3 delta) {
    auto& solids = scratchSolids;
    auto& obstacles = scratchObstacles;
    auto& mine = scratchVolumes;
    auto& mineLayers = scratchLayers;
    solids.clear();
    obstacles.clear();
    mine.clear();
    mineLayers.clear();
    // Triggers neither stop the body nor get stopped; they just come along with the move at the
    // end.
    for (int index : group)
        if (!entries[index].trigger) solids.push_back(index);
    Vector3 moved;
    if (solids.empty()) {
        moved = delta;
    } else {
        Aabb reach = entries[solids[0]].bounds;
        float thinnest = entries[solids[0]].volume.Thinnest();
        for (int index : solids) {
            const Aabb& b = entries[index].bounds;
            reach = {{std::min(reach.min.x, b.min.x), std::min(reach.min.y, b.min.y), std::min(reach.min.z, b.min.z)},
                     {std::max(reach.max.x, b.max.x), std::max(reach.max.y, b.max.y), std::max(reach.max.z, b.max.z)}};
            thinnest = std::min(thinnest, entries[index].volume.Thinnest());
        }
        // The union of the layers met by all the body's solids, so one query serves them all. A
        // given solid may not meet every obstacle found, hence the second layer check below.
        uint32_t meets = 0;
        for (int index : solids) meets |= layers.Row(entries[index].layer);
        Query(reach.Swept(delta).Expanded(GridMargin), meets, true, [&](int index) {
            const Entry& e = entries[index];
            if (!e.trigger && e.body != &body) obstacles.push_back(index);
        });
        // The order the grid gave them in depends on where they are filed: take them oldest first.
        std::sort(obstacles.begin(), obstacles.end(),
                  [&](int x, int y) { return entries[x].collider->serial < entries[y].collider->serial; });
        for (int index : solids) {
            mine.push_back(entries[index].volume);
            mineLayers.push_back(entries[index].layer);
        }
        auto shift = [&](Vector3 d) {
            moved += d;
            for (auto& v : mine) v = v.Translated(d);
        };
        // Sub-steps no longer than the body's half thickness keep its centre short of any wall's
        // far half, so the push-out always points back.
        float stepLength = Mathf::Clamp(thinnest, 0.02f, 0.1f);
        // A body with a step length of 0.1 moving 0.35 takes 4 parts of 0.0875. At least one part
        // avoids dividing by zero. From 256 parts on, the parts grow instead, here for moves
        // beyond 25.6.
        int steps = std::clamp(static_cast<int>(std::ceil(delta.Magnitude() / stepLength)), 1, MaxSubSteps);
        Vector3 part = delta / static_cast<float>(steps);
        for (int s = 0; s < steps && !obstacles.empty(); ++s) {
            shift(part);
            // Only the deepest overlap is resolved per pass, since leaving it often clears or
            // changes the others; then all are measured again. In a corner the pushes take turns
            // until the rest is shallow enough or the passes run out.
            for (int k = 0; k < PushIterations; ++k) {
                VolumeContact deepest;
                for (size_t m = 0; m < mine.size(); ++m)
                    for (int index : obstacles) {
                        const Volume& v = mine[m];
                        if (!layers.Meets(mineLayers[m], entries[index].layer) || !v.Bounds().Overlaps(entries[index].bounds))
                            continue;
                        VolumeContact c = Intersect(v, entries[index].volume);
                        if (c.hit && c.depth > deepest.depth) deepest = c;
                    }
                if (deepest.depth <= PushThreshold) break;
                shift(-deepest.normal * deepest.depth);
            }
        }
        // With nothing in reach the loop did not run, so the whole move is taken here.
        if (obstacles.empty()) moved = delta;
    }
    body.transform().SetPosition(body.transform().position() + moved);
    for (int index : group) {
        Entry& e = entries[index];
        // Shifted now, not at the next reading, so bodies that move later in this step and
        // FindPairs see the new place.
        e.volume = e.volume.Translated(moved);
        e.bounds = e.volume.Bounds();
        e.posed = false;   // posed afresh from the transform next step
        MarkChanged(index);
        MarkDirty(index);
    }
}

// Collects the present overlaps in `fresh` from three sources: pairs carried over, look-ups by
// changed volumes of bodies, and look-ups by changed volumes without one. Two volumes without a
// body are never tested against each other.
void Physics::FindPairs() {
    fresh.clear();
    auto bodyObject = [](const Entry& e) { return e.body ? &e.body->gameObject() : nullptr; };
    // Two volumes unchanged since the last step meet as they met then: their pairs carry over,
    // and only the changed volumes are looked up.
    if (!layersChanged)
        for (const Pair& p : pairs) {
            Collider* a = p.a.Get();
            Collider* b = p.b.Get();
            if (!a || !b || a->physicsIndex < 0 || b->physicsIndex < 0) continue;
            const Entry& ea = entries[a->physicsIndex];
            const Entry& eb = entries[b->physicsIndex];
            if (ea.changed || eb.changed || ea.skip || eb.skip) continue;
            fresh.push_back({p.lo, p.hi, p.trigger, a, b, bodyObject(ea), bodyObject(eb)});
        }
    // `me` is the side a pair is tested from: the volume with a body, or of two with bodies the
    // one placed first in the list (the test inflates it for contacts, so the side matters).
    auto meet = [&](const Entry& me, const Entry& other) {
        // One trigger makes the pair a trigger pair, which needs a true overlap. Solids that were
        // pushed apart barely touch, so contacts are tested with one side inflated by
        // ContactOffset; without it a body resting against a wall would lose its contact.
        const bool trigger = me.trigger || other.trigger;
        const bool hit = trigger ? Intersect(me.volume, other.volume).hit
                                 : Intersect(me.volume.Inflated(ContactOffset), other.volume).hit;
        if (!hit) return;
        const Entry* a = &me;
        const Entry* b = &other;
        // Ordered by serial so that a pair has the same key whichever side found it: serials 9 and
        // 4 always give lo 4, hi 9.
        if (a->collider->serial > b->collider->serial) std::swap(a, b);
        fresh.push_back({a->collider->serial, b->collider->serial, trigger, a->collider, b->collider, bodyObject(*a),
                         bodyObject(*b)});
    };
    auto looksUp = [&](const Entry& e) { return layersChanged || e.changed; };
    for (int i : moving) {
        const Entry& me = entries[i];
        if (!looksUp(me)) continue;
        Query(me.bounds.Expanded(ContactOffset), layers.Row(me.layer), true, [&](int index) {
            const Entry& other = entries[index];
            // Volumes of one body move together and never form a pair.
            if (other.body == me.body) return;
            // Keeps a pair of two bodies from being added twice. If entries 3 and 7 both changed,
            // 3 has already met 7 and the look-up of 7 skips it; if 3 did not change, 7 adds the
            // pair but still tests it from 3's side.
            const bool first = other.body && index < i;
            if (first && looksUp(other)) return;   // met in its own look-up
            if (first) meet(other, me);
            else meet(me, other);
        });
    }
    // A changed volume without a body meets the unchanged bodies' volumes here; the changed ones
    // met it in their own look-ups.
    if (!layersChanged)
        for (int i : changedStill) {
            const Entry& me = entries[i];
            Query(me.bounds.Expanded(ContactOffset), layers.Row(me.layer), false, [&](int index) {
                const Entry& other = entries[index];
                if (other.body && !other.changed) meet(other, me);
            });
        }
    std::sort(fresh.begin(), fresh.end());
    layersChanged = false;
}

// Walks the old and new pairs side by side, both sorted by Before. Old (1, 2), (3, 4) against new
// (3, 4), (3, 5) gives an Exit for (1, 2), a Stay for (3, 4) and an Enter for (3, 5).
void Physics::Compare() {
    nextPairs.clear();
    exits.clear();
    enters.clear();
    stays.clear();
    auto make = [](const Overlap& o) { return Pair{o.lo, o.hi, o.trigger, o.a, o.b, o.bodyA, o.bodyB}; };
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < fresh.size()) {
        if (j == fresh.size() || (i < pairs.size() && Before(pairs[i], fresh[j]))) {
            exits.push_back(std::move(pairs[i++]));
        } else if (i == pairs.size() || Before(fresh[j], pairs[i])) {
            nextPairs.push_back(make(fresh[j]));
            enters.push_back({fresh[j].lo, fresh[j].hi, fresh[j].trigger});
            ++j;
        } else {
            const Overlap& now = fresh[j];
            // The pair changed between contact and trigger: it exits as the old kind and enters as
            // the new one in the same step, so handlers of both kinds see matching messages.
            if (pairs[i].trigger != now.trigger) {
                exits.push_back(std::move(pairs[i]));
                nextPairs.push_back(make(now));
                enters.push_back({now.lo, now.hi, now.trigger});
            } else {
                Pair& kept = nextPairs.emplace_back(std::move(pairs[i]));
                // The bodies a side reports for may have changed while the pair lasted.
                if (kept.bodyA.Get() != now.bodyA) kept.bodyA = now.bodyA;
                if (kept.bodyB.Get() != now.bodyB) kept.bodyB = now.bodyB;
                stays.push_back({now.lo, now.hi, now.trigger});
            }
            ++i, ++j;
        }
    }
    // nextPairs was filled in sorted order, so `pairs` stays sorted for Step's search and the next
    // Compare.
    pairs.swap(nextPairs);
}

// Tells the components on both colliders' objects and on their bodies' objects about one pair. The
// hearers are gathered first and then called, so what a handler adds does not hear this message.
void Physics::Deliver(Message message, const Pair& p) {
    // A handler may have ended the pair since the list was made (checked by the caller for the
    // others); a side gone means nobody to tell.
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) return;
    const int index = static_cast<int>(message);
    const Hook bit = HookBit(p.trigger, index);
    const bool trigger = p.trigger;
    // Everyone who hears of the pair, fixed before any handler runs; side 0 hears of b, side 1 of a.
    const size_t base = hearers.size();
    SceneObject* objects[4] = {&a->gameObject(), p.bodyA.Get(), &b->gameObject(), p.bodyB.Get()};
    for (int k = 0; k < 4; ++k) {
        SceneObject* o = objects[k];
        // Odd places hold the bodies; one on the same object as its collider would repeat that
        // object, so it is skipped.
        if (!o || (k % 2 == 1 && o == objects[k - 1]) || !o->MayHandle(bit)) continue;
        bool receives = false, asked = false;   // whether the object hears, asked once it has a hearer
        for (auto& c : o->Components()) {
            if (!c->Handles(bit)) continue;
            if (!asked) {
                asked = true;
                receives = Receives(o);
            }
            if (!receives) break;
            bool seen = false;
            for (size_t h = base; h < hearers.size() && !seen; ++h) seen = hearers[h].component.Get() == c.get();
            if (!seen) hearers.push_back({Ref<Component>(c.get()), k / 2});
        }
    }
    const size_t end = hearers.size();
    if (end == base) return;
    // While this is above 0, Remove puts ended pairs into `deferred` instead of telling them in
    // the middle of this message.
    ++delivering;
    const Ref<Collider> sideA(a), sideB(b);   // `p` may be gone once a handler ran
    const HookMethod hook = HookFor(trigger, index);
    for (size_t h = base; h < end; ++h) {
        Component* c = hearers[h].component.Get();
        Collider* other = hearers[h].side == 0 ? sideB.Get() : sideA.Get();
        // Checked again right before the call, because an earlier handler may have disabled or
        // destroyed the hearer or the other collider.
        if (!c || !other || !c->IsActiveAndEnabled() || !Receives(&c->gameObject())) continue;
        // Caught per hearer, so one that throws does not keep the rest from hearing, and
        // `delivering` is still counted down.
        try {
            (c->*hook)(*other);
        } catch (const std::exception& e) {
            if (!Resources::NoteIfBroken(e))
                Log::Error(fmt::format("[Physics] {} on '{}' raised: {}", HookName(trigger, index), c->name(), e.what()));
        } catch (...) {
            Log::Error(fmt::format("[Physics] {} on '{}' raised an unknown error", HookName(trigger, index), c->name()));
        }
    }
    hearers.resize(base);
    // Only the outermost delivery goes on to tell the pairs that ended meanwhile.
    if (--delivering > 0) return;
    DrainDeferred();
}

void Physics::DrainDeferred() {
    // Told in the order they ended; pairs ended while these are told join the end of the list.
    if (draining) return;
    draining = true;
    // Goes by index and reads the size anew each turn, since handlers can append while it runs.
    // The pair is moved out first because appending may relocate the list's elements.
    for (size_t i = 0; i < deferred.size(); ++i) {
        Pair next = std::move(deferred[i]);
        Deliver(Message::Exit, next);
    }
    deferred.clear();
    draining = false;
}

}  // namespace engine
