#pragma once
// Behaviour attached to a SceneObject. Override the hooks you need.
//
// Lifecycle rules (tested in tests/engine/LifecycleTest.cpp):
// - OnCreate runs once, when the object is first active in the hierarchy (at once if it already is);
//   OnEnable follows it at once whenever the component is enabled and its object active.
// - An object created or activated inside another object's hook gets OnCreate/OnEnable at once.
// - OnStart runs once before the component's first OnFixedUpdate or OnUpdate; pending starts run
//   first in, first out, in the order the components were enabled.
// - OnDisable runs when the component or its object stops being active, and before OnDestroy.
// - Deactivating the object stops the component's routines; delayed calls (Invoke) keep going and
//   die with the object. Disabling only the component stops neither.
// - OnDestroy runs at the end of the frame in which Destroy was called (or after its delay), only
//   for components whose OnCreate ran.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ComponentKinds.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class FieldBinder;
class Scene;

// The hooks a component type overrides, so that the engine calls a component only in the phases
// and for the messages it handles. A type made through AddComponent<T> or the registry is known;
// any other component is taken to handle everything.
enum Hook : uint16_t {
    FixedUpdateHook = 1 << 0,
    UpdateHook = 1 << 1,
    LateUpdateHook = 1 << 2,
    TriggerEnterHook = 1 << 3,
    TriggerStayHook = 1 << 4,
    TriggerExitHook = 1 << 5,
    ContactEnterHook = 1 << 6,
    ContactStayHook = 1 << 7,
    ContactExitHook = 1 << 8,
    AllHooks = (1 << 9) - 1,
};

class Component : public RefTarget {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner; }   // the owning object
    Transform& transform() const;                       // the owning object's transform
    Scene& scene() const;                               // the scene the object lives in
    const std::string& name() const;                    // the owning object's name
    const std::string& tag() const;                     // the owning object's tag
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);                        // runs OnEnable/OnDisable as needed
    bool IsActiveAndEnabled() const;
    bool HasCreated() const { return created; }
    bool HasStarted() const { return started; }
    bool IsDestroyed() const { return destroyed; }      // Destroy was called on it or its object

    // Looks on the owning object, its children and parents.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Waiting routines, owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed calls by name, in game time.
    void Invoke(const std::string& key, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;
    bool IsInvoking() const;

    // Scene-file fields; the default binds nothing.
    virtual void Bind(FieldBinder& binder);

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnContactEnter(Collider&) {}
    virtual void OnContactStay(Collider&) {}
    virtual void OnContactExit(Collider&) {}

    // The hooks of type T (a hook declared out of reach, e.g. protected, counts as overridden).
    template <class T> static constexpr uint16_t HooksOf();
    uint16_t Hooks() const { return hooks; }
    bool Handles(Hook hook) const { return (hooks & hook) != 0; }
    // The record of its class, for As<T>.
    ComponentClass& Class() const {
        if (!componentClass) componentClass = &ComponentClass::Of(typeid(*this));
        return *componentClass;
    }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class ComponentRegistry;

    SceneObject* owner = nullptr;
    mutable ComponentClass* componentClass = nullptr;   // set when made from its type, else on first use
    static constexpr uint32_t Unlisted = UINT32_MAX;
    uint32_t hookSlots[3] = {Unlisted, Unlisted, Unlisted};   // its places in the engine's hook lists
    uint16_t hooks = AllHooks;
    bool enabledSelf = true;
    bool created = false;
    bool started = false;
    bool enabledNow = false;        // OnEnable ran without a matching OnDisable
    bool destroyed = false;         // Destroy was called on it or its object
    bool startQueued = false;
};

template <class T> T* As(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const int32_t offset = c->Class().OffsetOf(ComponentClass::Kind<T>(), [c] {
            T* t = dynamic_cast<T*>(c);
            return t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : ComponentClass::NotOfKind;
        });
        return offset == ComponentClass::NotOfKind ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T> constexpr uint16_t Component::HooksOf() {
    uint16_t mask = 0;
    auto add = [&mask](bool overridden, Hook hook) {
        if (overridden) mask |= hook;
    };
    add(!requires { { &T::OnFixedUpdate } -> std::same_as<void (Component::*)()>; }, FixedUpdateHook);
    add(!requires { { &T::OnUpdate } -> std::same_as<void (Component::*)()>; }, UpdateHook);
    add(!requires { { &T::OnLateUpdate } -> std::same_as<void (Component::*)()>; }, LateUpdateHook);
    add(!requires { { &T::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider&)>; }, TriggerEnterHook);
    add(!requires { { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>; }, TriggerStayHook);
    add(!requires { { &T::OnTriggerExit } -> std::same_as<void (Component::*)(Collider&)>; }, TriggerExitHook);
    add(!requires { { &T::OnContactEnter } -> std::same_as<void (Component::*)(Collider&)>; }, ContactEnterHook);
    add(!requires { { &T::OnContactStay } -> std::same_as<void (Component::*)(Collider&)>; }, ContactStayHook);
    add(!requires { { &T::OnContactExit } -> std::same_as<void (Component::*)(Collider&)>; }, ContactExitHook);
    return mask;
}

}  // namespace engine
