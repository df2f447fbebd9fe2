#pragma once
// Every component of several kinds in one walk over the scenes, for code that looks at much of
// the inn at once (the autopilot's look around, the invariants' look-up). One FindObjectsOfType a
// kind walks the whole scene and tries a dynamic_cast on every component each time; the census
// walks once and works out which kinds a class is only the first time it meets the class.
//
// Order and filters are those of Engine::FindObjectsOfType: the active scene, then the persistent
// one; an object's components, then its children; what is being destroyed is left out. While no
// component came or went and no object moved in the hierarchy, a new census keeps the last one's
// components and only reads again which are active.
#include <array>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace frontend {

template <class... Kinds> class SceneCensus {
    static_assert(sizeof...(Kinds) <= 32, "a class's kinds are one 32-bit mask");

public:
    template <class T> struct Entry {
        T* component;
        bool active;          // its object is active in the hierarchy
        bool kept = true;     // its root is not being destroyed
    };

    void Take() {
        auto& engine = engine::Engine::Instance();
        if (taken && hierarchy == engine.HierarchyChanges() && components == engine.ComponentChanges()) {
            std::apply([](auto&... lists) { (Reread(lists), ...); }, found);
            return;
        }
        taken = true;
        hierarchy = engine.HierarchyChanges();
        components = engine.ComponentChanges();
        std::apply([](auto&... lists) { (lists.clear(), ...); }, found);
        for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
            for (auto& root : scene->Roots())
                if (!root->IsDestroying()) Visit(*root, root->activeSelf());
    }

    // Every T found; only those active in the hierarchy unless `includeInactive`.
    template <class T> std::vector<T*> All(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& e : std::get<std::vector<Entry<T>>>(found))
            if (e.kept && (includeInactive || e.active)) out.push_back(e.component);
        return out;
    }
    // The first active T, as FindObjectOfType finds it.
    template <class T> T* First() const {
        for (auto& e : std::get<std::vector<Entry<T>>>(found))
            if (e.kept && e.active) return e.component;
        return nullptr;
    }

private:
    template <class T> static void Reread(std::vector<Entry<T>>& list) {
        for (auto& e : list) {
            const engine::Transform* t = &e.component->transform();
            e.active = true;
            for (; t->parent(); t = t->parent()) e.active = e.active && t->gameObject().activeSelf();
            e.active = e.active && t->gameObject().activeSelf();
            e.kept = !t->gameObject().IsDestroying();
        }
    }

    void Visit(const engine::SceneObject& object, bool active) {
        for (auto& c : object.Components())
            if (!c->IsDestroyed()) File(*c, active);
        const engine::Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const engine::SceneObject& child = t.GetChild(i)->gameObject();
            Visit(child, active && child.activeSelf());
        }
    }

    void File(engine::Component& c, bool active) {
        const uint32_t mask = KindsOf(c);
        if (!mask) return;
        uint32_t bit = 1;
        // The class was found to derive from each kind in its mask, so a static cast is exact.
        ((mask & bit ? std::get<std::vector<Entry<Kinds>>>(found).push_back({static_cast<Kinds*>(&c), active}) : void(),
          bit <<= 1),
         ...);
    }

    // The kinds of the component's class, from an open-addressed table by type_info address (a
    // class whose type_info comes twice is merely worked out twice).
    uint32_t KindsOf(engine::Component& c) {
        const std::type_info* type = &typeid(c);
        for (size_t i = Slot(type);; i = (i + 1) & (kinds.size() - 1)) {
            if (kinds[i].type == type) return kinds[i].mask;
            if (kinds[i].type) continue;
            uint32_t mask = 0, bit = 1;
            ((mask |= dynamic_cast<Kinds*>(&c) ? bit : 0, bit <<= 1), ...);
            kinds[i] = {type, mask};
            if (2 * ++classes > kinds.size()) Grow();
            return mask;
        }
    }
    size_t Slot(const std::type_info* type) const {
        return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 40 & (kinds.size() - 1);
    }
    void Grow() {
        std::vector<Kind> old(kinds.size() * 2);
        old.swap(kinds);
        for (const Kind& k : old)
            if (k.type)
                for (size_t i = Slot(k.type);; i = (i + 1) & (kinds.size() - 1))
                    if (!kinds[i].type) {
                        kinds[i] = k;
                        break;
                    }
    }

    struct Kind {
        const std::type_info* type = nullptr;
        uint32_t mask = 0;
    };
    std::tuple<std::vector<Entry<Kinds>>...> found;
    bool taken = false;
    uint64_t hierarchy = 0, components = 0;   // the engine's counts of changes when it was taken
    std::vector<Kind> kinds = std::vector<Kind>(256);   // by class; a power of two, at most half full
    size_t classes = 0;
};

}  // namespace frontend
