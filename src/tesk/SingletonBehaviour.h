#pragma once
// Scene-component singletons: the known instance, else the first one in the scene, else a new
// object named after the class. A second component of the class removes its whole object.
// Subclasses put their set-up in OnAwake; an OnDestroy override must call the base one.
// `Base` is the component class the singleton builds on (engine::Component unless a framework
// base of its own, such as the screen stack, carries the shared behaviour).
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"

namespace Tesk {

// The state of one singleton class in the current engine; a new engine starts without it.
template <class T>
struct SingletonSlot {
    static SingletonSlot& Get() { return engine::Engine::Instance().slots().Get<SingletonSlot>(); }
    T* instance = nullptr;
    bool destroying = false;

    // A component of the class was created: it becomes the instance, or, as a duplicate, removes
    // its whole object silently. Returns whether it is the instance.
    static bool Claim(T* self, bool dontDestroy) {
        auto& slot = Get();
        if (!slot.instance) {
            slot.instance = self;
        } else if (slot.instance != self) {
            engine::Destroy(&self->gameObject());
            return false;
        }
        if (dontDestroy) self->transform().root()->gameObject().DontDestroyOnLoad();
        return true;
    }
    // A component of the class was destroyed: from now on none is found or made.
    static void Release(T* self) {
        auto& slot = Get();
        slot.destroying = true;
        if (slot.instance == self) slot.instance = nullptr;
    }
};

// What both scene-component singleton kinds share: the claim on creation and the release on
// destruction. The kinds differ only in how Instance() makes a missing one.
template <class T, class Base = engine::Component>
class SingletonComponent : public Base {
public:
    static bool Initialized() { return SingletonSlot<T>::Get().instance != nullptr; }

    virtual bool DontDestroy() const { return false; }
    virtual void Preload() {}

protected:
    virtual void OnAwake() = 0;

    void OnCreate() override {
        if (SingletonSlot<T>::Claim(static_cast<T*>(this), DontDestroy())) OnAwake();
    }
    void OnDestroy() override { SingletonSlot<T>::Release(static_cast<T*>(this)); }
};

template <class T, class Base = engine::Component>
class SingletonBehaviour : public SingletonComponent<T, Base> {
public:
    static T* Instance() {
        auto& slot = SingletonSlot<T>::Get();
        if (slot.instance || slot.destroying) return slot.instance;
        if (T* found = engine::Engine::Instance().FindObjectOfType<T>()) {
            slot.instance = found;
            return found;
        }
        engine::SceneObject* object = engine::Engine::Instance().ActiveScene().CreateObject(engine::ShortTypeName<T>());
        T* made = object->AddComponent<T>();
        if (!slot.instance) slot.instance = made;  // hooks may be held back while a scene builds
        return slot.instance;
    }
};

}  // namespace Tesk
