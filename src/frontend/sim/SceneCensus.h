#pragma once
// Every component of several kinds, for code that looks at much of the inn at once (the
// autopilot's look around, the invariants' look-up). One FindObjectsOfType a kind walks the whole
// scene and tries a dynamic_cast on every component each time; the census walks the scenes once,
// on its first Take, and from then on follows the engine's notices (SceneWatcher): a component
// added is placed in its lists, one destroyed taken out, the components below an object that moved
// placed again. It works out which kinds a class is only the first time it meets the class.
//
// Order and filters are those of Engine::FindObjectsOfType (TreeOrder.h): the active scene, then
// the persistent one; an object's components, then its children; what is being destroyed is left
// out. Each Take reads again which are active and which are being destroyed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "frontend/sim/TreeOrder.h"

namespace frontend {

template <class... Kinds> class SceneCensus : private engine::SceneWatcher {
    static_assert(sizeof...(Kinds) <= 32, "a class's kinds are one 32-bit mask");

public:
    template <class T> struct Entry {
        T* component;
        bool active = true;   // its object is active in the hierarchy
        bool kept = true;     // neither it nor its root is being destroyed
    };

    SceneCensus() = default;
    ~SceneCensus() override {
        if (engine::Engine::Exists()) engine::Engine::Instance().Unwatch(this);
    }
    SceneCensus(const SceneCensus&) = delete;
    SceneCensus& operator=(const SceneCensus&) = delete;

    void Take() {
        auto& engine = engine::Engine::Instance();
        if (!engine.Watches(this)) {
            // A first census of this engine: the walk, then its notices.
            std::apply([](auto&... lists) { (lists.clear(), ...); }, found);
            for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
                for (auto& root : scene->Roots()) Visit(*root);
            engine.Watch(this);
        }
        std::apply([](auto&... lists) { (Reread(lists), ...); }, found);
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
            e.kept = !t->gameObject().IsDestroying() && !e.component->IsDestroyed();
        }
    }

    // The walk: components in the order the lists keep, so each one goes at its list's end.
    void Visit(const engine::SceneObject& object) {
        for (auto& c : object.Components()) File(*c, [](auto& list, auto* component) { list.push_back({component}); });
        const engine::Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject());
    }

    void OnAttached(engine::Component& c) override { File(c, Place{}); }
    void OnRemoved(engine::Component& c) override { File(c, Drop{}); }
    void OnMoved(engine::SceneObject& object) override {
        // Out of every list first, so that the components placed again are compared with the
        // others only.
        Below(object, Drop{});
        Below(object, Place{});
    }
    template <class F> void Below(const engine::SceneObject& object, F f) {
        for (auto& c : object.Components()) File(*c, f);
        const engine::Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) Below(t.GetChild(i)->gameObject(), f);
    }

    struct Place {
        template <class T> void operator()(std::vector<Entry<T>>& list, T* component) const {
            const auto at = std::upper_bound(list.begin(), list.end(), component, [](T* c, const Entry<T>& e) {
                return TreeOrder::Before(*c, *e.component);
            });
            list.insert(at, Entry<T>{component});
        }
    };
    struct Drop {
        template <class T> void operator()(std::vector<Entry<T>>& list, T* component) const {
            std::erase_if(list, [component](const Entry<T>& e) { return e.component == component; });
        }
    };

    // Hands the component, as each of its kinds, to `f` with that kind's list.
    template <class F> void File(engine::Component& c, F f) {
        const uint32_t mask = KindsOf(c);
        if (!mask) return;
        uint32_t bit = 1;
        // The class was found to derive from each kind in its mask, so a static cast is exact.
        ((mask & bit ? f(std::get<std::vector<Entry<Kinds>>>(found), static_cast<Kinds*>(&c)) : void(), bit <<= 1), ...);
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
    std::vector<Kind> kinds = std::vector<Kind>(256);   // by class; a power of two, at most half full
    size_t classes = 0;
};

}  // namespace frontend
