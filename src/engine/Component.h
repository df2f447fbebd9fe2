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
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class FieldBinder;
class Scene;

class Component : public RefTarget {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner; }   // the owning object
    Transform& transform() const;                       // the owning object's transform
    Scene& scene() const;                               // the scene the object lives in
    const std::string& name() const;                    // the owning object's name
    const std::string& tag() const;                     // the owning object's tag
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);                        // runs OnEnable/OnDisable as needed
    bool IsActiveAndEnabled() const;
    bool HasCreated() const { return created; }
    bool HasStarted() const { return started; }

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

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    SceneObject* owner = nullptr;
    bool enabledSelf = true;
    bool created = false;
    bool started = false;
    bool enabledNow = false;        // OnEnable ran without a matching OnDisable
    bool destroyed = false;         // Destroy was called on it or its object
    bool startQueued = false;
};

}  // namespace engine
