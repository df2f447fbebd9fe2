#pragma once
// An object in a scene: name, tag, layer, activity, a transform and components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/PhysicsField.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class SceneObject : public RefTarget {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    PhysicsField<int> layer = 0;   // 0 to 31 (LayerMatrix.h)

    Transform& transform() { return transformPart; }
    const Transform& transform() const { return transformPart; }
    Scene& scene() const { return *ownerScene; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    // Runs OnCreate/OnEnable or OnDisable for every component whose activity changes, parents first.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }   // no copy of a literal
    bool IsDestroying() const { return destroying; }   // Destroy was called; removal is pending

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        static_cast<Component*>(raw)->hooks = Component::HooksOf<T>();
        static_cast<Component*>(raw)->componentClass = &ComponentClass::Of<T>();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T> T* GetComponent() const {
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (!c->destroyed)
                if (auto* t = As<T>(c.get())) found.push_back(t);
        return found;
    }
    // Self first, then children depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : transformPart.children)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transformPart; t; t = t->parent()) {
            const SceneObject& o = t->gameObject();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (auto* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // The engine's ComponentChanges() when a component was last attached to or removed from this
    // object (0: never); a cache of its components is good while this stays the same.
    uint64_t ComponentStamp() const { return componentStamp; }
    // Whether a component it ever had overrides the hook: when not, none of its components does,
    // and a caller can pass the object by without looking at them.
    bool MayHandle(Hook hook) const { return (componentHooks & hook) != 0; }

    // Keeps the object (it must be a root) when the active scene is replaced.
    void DontDestroyOnLoad();

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    void OnHierarchyActivityChanged(bool nowActive);   // runs the hooks of the whole subtree
    void SetSceneRecursive(Scene* scene);
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) found.push_back(t);
        for (auto& child : transformPart.children) child->template CollectInChildren<T>(found, includeInactive);
    }

    // The flags first, beside `layer`, where the physics step reads them every fixed step.
    bool activeFlag = true;
    bool destroying = false;
    Scene* ownerScene;
    uint64_t componentStamp = 0;
    uint16_t componentHooks = 0;   // of every component attached so far (kept when one goes)
    Transform transformPart{*this};
    std::vector<std::unique_ptr<Component>> components;
};

// Component look-ups delegate to the owning object.
template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
