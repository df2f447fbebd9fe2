#pragma once
// The frame loop. One Engine::Step(frameTime) runs, in order:
//  1. fixed steps: as many fixedDeltaTime steps as the accumulated game time allows; each runs
//     pending OnStart, OnFixedUpdate, the fixed-step systems (bodies, volumes, trigger and contact
//     messages), then routines waiting for the fixed step;
//  2. pending OnStart (first in, first out), then OnUpdate;
//  3. routines waiting for the next frame, for seconds or for a condition; due delayed calls;
//  4. frame systems (tweens, then navigation agents);
//  5. OnLateUpdate, routines waiting for the end of the frame, deferred and due destruction, and a
//     pending scene replacement.
// Game time is real time x Time::timeScale; a time scale of 0 runs no fixed steps.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace engine {

// A subsystem stepped by the engine (physics, tweens, navigation).
class EngineSystem {
public:
    enum class Phase { FixedStep, Tweens, Navigation };
    virtual ~EngineSystem() = default;
    virtual void Step(Phase phase) = 0;
    virtual void OnSceneUnloaded(Scene&) {}
};

class Engine {
public:
    static Engine& Instance();
    // Destroys every scene (running OnDisable/OnDestroy), clears routines, clocks and systems'
    // state, and forgets framework singletons through the reset hooks. Not during Step.
    static void Reset();

    Scene& ActiveScene();
    Scene& PersistentScene();
    // Replaces the active scene with an empty one; deferred to the end of the frame during Step.
    void NewScene(const std::string& name, std::function<void(Scene&)> build = {});
    bool InStep() const { return stepping; }

    void Step(float frameTime);
    void StepFrames(int frames, float frameTime = 1.0f / 60.0f);
    void StepSeconds(float seconds, float frameTime = 1.0f / 60.0f);

    // Marks the object (with its children) for removal at the end of this frame, or after
    // `delay` seconds of game time.
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    // Removes at once, running OnDisable/OnDestroy; for builders and tear-down, not during hooks.
    void DestroyImmediate(SceneObject* object);

    template <class T> T* FindObjectOfType(bool includeInactive = false) {
        if (auto* t = ActiveScene().FindObjectOfType<T>(includeInactive)) return t;
        return PersistentScene().FindObjectOfType<T>(includeInactive);
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        auto found = ActiveScene().FindObjectsOfType<T>(includeInactive);
        for (auto* t : PersistentScene().FindObjectsOfType<T>(includeInactive)) found.push_back(t);
        return found;
    }

    void AddSystem(EngineSystem* system);     // not owned; remove before it dies
    void RemoveSystem(EngineSystem* system);
    size_t ComponentCount() const { return components.size(); }

    // While a builder holds this, components get no hooks; Activate() runs them afterwards.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    // Runs the pending OnCreate/OnEnable of an object built under a BuildScope, and of its subtree.
    void Activate(SceneObject* object);

    // Internal: lifecycle bookkeeping used by SceneObject and Component.
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component, bool stopRoutines = true);
    void MoveToPersistent(SceneObject* root);
    void Register(Component* component);
    void QueueStart(Component* component);
    void AddInvoke(Component* owner, const std::string& key, float delay, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string* key);
    bool IsInvoking(const Component* owner, const std::string* key) const;

private:
    Engine();
    void FlushStarts();
    void RunHook(void (Component::*hook)(), const char* name);
    void RunSystems(EngineSystem::Phase phase);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyBatch(std::vector<SceneObject*>& objects, std::vector<Component*>& loose);
    void TearDown(Scene& scene);
    void SwapScene();

    struct PendingInvoke {
        Ref<Component> owner;
        std::string key;
        double due;
        std::function<void()> fn;
        uint64_t order;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> nextScene;
    std::function<void(Scene&)> nextBuild;
    std::vector<Component*> components;       // every live component, in creation order
    std::deque<Ref<Component>> startQueue;
    std::vector<PendingInvoke> invokes;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<EngineSystem*> systems;
    double fixedAccumulator = 0;
    uint64_t invokeOrder = 0;
    bool stepping = false;
    int buildDepth = 0;
};

// Shorthands for the usual calls.
inline void Destroy(SceneObject* object, float delay = 0) { Engine::Instance().Destroy(object, delay); }
inline void Destroy(Component* component) { Engine::Instance().Destroy(component); }

}  // namespace engine
