#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Body.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr int MaxCellsPerEntry = 64;     // larger volumes are tested against every query
constexpr float GridMargin = 0.1f;       // room for push-outs beyond a body's planned move
constexpr float PushThreshold = 1e-5f;   // shallower overlaps are left alone
constexpr int PushIterations = 6;
constexpr int MaxSubSteps = 256;

int CellOf(float v) { return static_cast<int>(std::floor(v / Physics::CellSize)); }

uint64_t CellKey(int x, int y, int z) {
    constexpr uint64_t Mask = (1u << 21) - 1;
    return (static_cast<uint64_t>(x) & Mask) << 42 | (static_cast<uint64_t>(y) & Mask) << 21 |
           (static_cast<uint64_t>(z) & Mask);
}

size_t Bucket(uint64_t key, size_t buckets) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (buckets - 1);
}

using Hook = void (Component::*)(Collider&);

Hook HookFor(bool trigger, int message) {
    static constexpr Hook triggers[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                        &Component::OnTriggerExit};
    static constexpr Hook contacts[] = {&Component::OnContactEnter, &Component::OnContactStay,
                                        &Component::OnContactExit};
    return trigger ? triggers[message] : contacts[message];
}

const char* HookName(bool trigger, int message) {
    static constexpr const char* triggers[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static constexpr const char* contacts[] = {"OnContactEnter", "OnContactStay", "OnContactExit"};
    return trigger ? triggers[message] : contacts[message];
}

bool Receives(const SceneObject* o) { return o && o->activeInHierarchy() && !o->IsDestroying(); }

}  // namespace

Physics& Physics::Instance() { return Engine::Instance().physics(); }

void Physics::Add(Collider* c) {
    if (c->physicsIndex >= 0) return;
    c->physicsIndex = static_cast<int>(colliders.size());
    c->serial = nextSerial++;
    colliders.push_back(c);
}

void Physics::Remove(Collider* c) {
    if (c->physicsIndex < 0) return;
    colliders[c->physicsIndex] = colliders.back();
    colliders[c->physicsIndex]->physicsIndex = c->physicsIndex;
    colliders.pop_back();
    c->physicsIndex = -1;
    // Its pairs end now, while it can still be handed to the other side; inside a handler, right
    // after the message being delivered, so that everyone hears it before the end.
    std::vector<Event> ended;
    std::erase_if(pairs, [&](const Pair& p) {
        if (p.lo != c->serial && p.hi != c->serial) return false;
        ended.push_back({Message::Exit, p});
        return true;
    });
    if (delivering > 0) deferred.insert(deferred.end(), ended.begin(), ended.end());
    else Deliver(ended);
}

void Physics::Add(Body* b) {
    if (b->physicsIndex >= 0) return;
    b->physicsIndex = static_cast<int>(bodies.size());
    bodies.push_back(b);
}

void Physics::Remove(Body* b) {
    if (b->physicsIndex < 0) return;
    bodies[b->physicsIndex] = bodies.back();
    bodies[b->physicsIndex]->physicsIndex = b->physicsIndex;
    bodies.pop_back();
    b->physicsIndex = -1;
}

void Physics::OnSceneUnloaded(Scene& scene) {
    std::erase_if(pairs, [&](const Pair& p) {
        return !p.a || !p.b || &p.a->scene() == &scene || &p.b->scene() == &scene;
    });
    entries.clear();
    nodes.clear();
    large.clear();
}

void Physics::Step(Phase phase) {
    if (phase != Phase::FixedStep) return;
    const float dt = Time::fixedDeltaTime();
    MoveKinematic(dt);
    Gather();
    BuildGrid(dt);
    for (size_t i = 0; i < bodies.size(); ++i) {
        Body& b = *bodies[i];
        if (b.isKinematic || b.velocity == Vector3::Zero() || b.gameObject().IsDestroying()) continue;
        MoveAndSlide(b, groups[i], b.velocity * dt);
    }
    FindPairs();

    // Compare with the pairs of the last step.
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < fresh.size()) {
        if (j == fresh.size() || (i < pairs.size() && pairs[i] < fresh[j])) {
            events.push_back({Message::Exit, pairs[i++]});
        } else if (i == pairs.size() || fresh[j] < pairs[i]) {
            events.push_back({Message::Enter, fresh[j++]});
        } else {
            if (pairs[i].trigger != fresh[j].trigger) {
                events.push_back({Message::Exit, pairs[i]});
                events.push_back({Message::Enter, fresh[j]});
            } else {
                events.push_back({Message::Stay, fresh[j]});
            }
            ++i, ++j;
        }
    }
    pairs.swap(fresh);
    std::stable_partition(events.begin(), events.end(), [](const Event& e) { return e.message == Message::Exit; });
    std::stable_partition(events.begin(), events.end(), [](const Event& e) { return e.message != Message::Stay; });
    Deliver(events);
}

void Physics::MoveKinematic(float dt) {
    for (Body* b : bodies)
        if (b->isKinematic && b->velocity != Vector3::Zero() && !b->gameObject().IsDestroying())
            b->transform().SetPosition(b->transform().position() + b->velocity * dt);
}

void Physics::Gather() {
    entries.clear();
    groups.resize(bodies.size());
    for (auto& g : groups) g.clear();
    // Nearest enabled body, as Collider::AttachedBody finds it, without a cast per component.
    bodyOf.clear();
    for (Body* b : bodies) bodyOf.emplace(&b->gameObject(), b);
    auto attached = [&](Collider* c) -> Body* {
        if (bodyOf.empty()) return nullptr;
        for (Transform* t = &c->transform(); t; t = t->parent())
            if (auto it = bodyOf.find(&t->gameObject()); it != bodyOf.end()) return it->second;
        return nullptr;
    };
    for (Collider* c : colliders) {
        if (c->gameObject().IsDestroying()) continue;
        Body* body = attached(c);
        Volume v = c->WorldVolume();
        if (body) groups[body->physicsIndex].push_back(static_cast<int>(entries.size()));
        entries.push_back({c, body, v, v.Bounds(), c->isTrigger});
    }
}

Physics::CellRange Physics::RangeOf(const Aabb& box) {
    return {CellOf(box.min.x), CellOf(box.min.y), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.y), CellOf(box.max.z)};
}

void Physics::BuildGrid(float dt) {
    ranges.clear();
    large.clear();
    nodes.clear();
    stamps.assign(entries.size(), 0);
    stamp = 0;
    size_t filed = 0;
    for (const Entry& e : entries) {
        Aabb box = e.bounds;
        // A dynamic body is filed along its whole planned move.
        if (e.body && !e.body->isKinematic) box = box.Swept(e.body->velocity * dt).Expanded(GridMargin);
        ranges.push_back(RangeOf(box));
        int64_t count = ranges.back().Count();
        if (count > 0 && count <= MaxCellsPerEntry) filed += static_cast<size_t>(count);
    }
    size_t bucketCount = 64;
    while (bucketCount < filed * 2) bucketCount *= 2;
    buckets.assign(bucketCount, -1);
    for (size_t i = 0; i < entries.size(); ++i) {
        const CellRange& r = ranges[i];
        int64_t count = r.Count();
        if (count > MaxCellsPerEntry || count <= 0) {
            large.push_back(static_cast<int>(i));
            continue;
        }
        for (int x = r.x0; x <= r.x1; ++x)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int z = r.z0; z <= r.z1; ++z) {
                    uint64_t key = CellKey(x, y, z);
                    int& head = buckets[Bucket(key, bucketCount)];
                    nodes.push_back({key, static_cast<int>(i), head});
                    head = static_cast<int>(nodes.size()) - 1;
                }
    }
}

template <class F>
void Physics::Query(const Aabb& box, F&& visit) {
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0);
        stamp = 1;
    }
    auto offer = [&](int index) {
        if (stamps[index] == stamp) return;
        stamps[index] = stamp;
        if (entries[index].bounds.Overlaps(box)) visit(index);
    };
    for (int index : large) offer(index);
    const CellRange r = RangeOf(box);
    int64_t count = r.Count();
    if (count > MaxCellsPerEntry || count <= 0) {
        for (size_t i = 0; i < entries.size(); ++i) offer(static_cast<int>(i));
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                uint64_t key = CellKey(x, y, z);
                for (int n = buckets[Bucket(key, buckets.size())]; n >= 0; n = nodes[n].next)
                    if (nodes[n].key == key) offer(nodes[n].entry);
            }
}

void Physics::MoveAndSlide(Body& body, const std::vector<int>& group, Vector3 delta) {
    auto& solids = scratchSolids;
    auto& obstacles = scratchObstacles;
    auto& mine = scratchVolumes;
    solids.clear();
    obstacles.clear();
    mine.clear();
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
        Query(reach.Swept(delta).Expanded(GridMargin), [&](int index) {
            const Entry& e = entries[index];
            if (!e.trigger && e.body != &body) obstacles.push_back(index);
        });
        for (int index : solids) mine.push_back(entries[index].volume);
        auto shift = [&](Vector3 d) {
            moved += d;
            for (auto& v : mine) v = v.Translated(d);
        };
        // Sub-steps no longer than the body's half thickness keep its centre short of any wall's
        // far half, so the push-out always points back.
        float stepLength = Mathf::Clamp(thinnest, 0.02f, 0.1f);
        int steps = std::clamp(static_cast<int>(std::ceil(delta.Magnitude() / stepLength)), 1, MaxSubSteps);
        Vector3 part = delta / static_cast<float>(steps);
        for (int s = 0; s < steps && !obstacles.empty(); ++s) {
            shift(part);
            for (int k = 0; k < PushIterations; ++k) {
                VolumeContact deepest;
                for (auto& v : mine)
                    for (int index : obstacles) {
                        if (!v.Bounds().Overlaps(entries[index].bounds)) continue;
                        VolumeContact c = Intersect(v, entries[index].volume);
                        if (c.hit && c.depth > deepest.depth) deepest = c;
                    }
                if (deepest.depth <= PushThreshold) break;
                shift(-deepest.normal * deepest.depth);
            }
        }
        if (obstacles.empty()) moved = delta;
    }
    body.transform().SetPosition(body.transform().position() + moved);
    for (int index : group) {
        Entry& e = entries[index];
        e.volume = e.volume.Translated(moved);
        e.bounds = e.volume.Bounds();
    }
}

void Physics::FindPairs() {
    fresh.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& me = entries[i];
        if (!me.body) continue;
        Query(me.bounds.Expanded(ContactOffset), [&](int index) {
            const Entry& other = entries[index];
            if (other.body == me.body || (other.body && static_cast<size_t>(index) < i)) return;
            bool trigger = me.trigger || other.trigger;
            bool hit = trigger ? Intersect(me.volume, other.volume).hit
                               : Intersect(me.volume.Inflated(ContactOffset), other.volume).hit;
            if (!hit) return;
            const Entry* a = &me;
            const Entry* b = &other;
            if (a->collider->serial > b->collider->serial) std::swap(a, b);
            auto bodyObject = [](const Entry* e) { return e->body ? &e->body->gameObject() : nullptr; };
            fresh.push_back({a->collider->serial, b->collider->serial, trigger, a->collider, b->collider,
                             bodyObject(a), bodyObject(b)});
        });
    }
    std::sort(fresh.begin(), fresh.end());
}

bool Physics::IsCurrent(const Pair& pair) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), pair);
    return it != pairs.end() && it->lo == pair.lo && it->hi == pair.hi && it->trigger == pair.trigger;
}

void Physics::Deliver(const std::vector<Event>& list) {
    for (const Event& e : list) Deliver(e);
}

void Physics::Deliver(const Event& event) {
    const Pair& p = event.pair;
    // A handler may have ended the pair since the list was made.
    if (!p.a || !p.b || (event.message != Message::Exit && !IsCurrent(p))) return;
    ++delivering;
    // Everyone who hears of the pair, fixed before any handler runs; side 0 hears of b, side 1 of a.
    std::vector<std::pair<Ref<Component>, int>> hearers;
    std::vector<const Component*> seen;
    SceneObject* objects[4] = {&p.a->gameObject(), p.bodyA.Get(), &p.b->gameObject(), p.bodyB.Get()};
    for (int k = 0; k < 4; ++k) {
        SceneObject* o = objects[k];
        if (!Receives(o) || (k % 2 == 1 && o == objects[k - 1])) continue;
        for (auto& c : o->Components()) {
            if (std::find(seen.begin(), seen.end(), c.get()) != seen.end()) continue;
            seen.push_back(c.get());
            hearers.emplace_back(c.get(), k / 2);
        }
    }
    const int message = static_cast<int>(event.message);
    const Hook hook = HookFor(p.trigger, message);
    for (auto& [ref, side] : hearers) {
        Component* c = ref.Get();
        Collider* other = side == 0 ? p.b.Get() : p.a.Get();
        if (!c || !other || !c->IsActiveAndEnabled() || !Receives(&c->gameObject())) continue;
        try {
            (c->*hook)(*other);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("[Physics] {} on '{}' raised: {}", HookName(p.trigger, message), c->name(), e.what()));
        } catch (...) {
            Log::Error(fmt::format("[Physics] {} on '{}' raised an unknown error", HookName(p.trigger, message), c->name()));
        }
    }
    if (--delivering > 0) return;
    while (!deferred.empty()) {
        Event next = deferred.front();
        deferred.erase(deferred.begin());
        Deliver(next);
    }
}

}  // namespace engine
