#pragma once
// The engine owns the world: the scenes, the clocks, randomness, the platform facts, the
// preference store, physics, routines, tweens, navigation, UI, audio, haptics, the loaded content
// and the slots of code above it (Slots.h). A program or a test makes one Engine, which is current
// until it is destroyed; X::Instance() and the static faces (Time, Random, Platform, Prefs) reach
// the current one. One engine lives at a time; made again, it starts with nothing left over.
//
//   engine::Engine world;                       // main() and every test fixture
//   engine::SceneFile::LoadScene("Inn");
//   world.StepFrames(600);
//
// Destruction tears the world down in this order: every scene (OnDisable, then OnDestroy, with
// every subsystem alive), remaining routines and delayed calls, the slots (newest first), then the
// subsystems in the reverse of the order they were made in (see the members below).
//
// The frame loop. One Engine::Step(frameTime) runs, in order:
//  1. fixed steps: as many fixedDeltaTime steps as the accumulated game time allows; each runs
//     pending OnStart, OnFixedUpdate, physics (bodies, volumes, trigger and contact messages), then
//     routines waiting for the fixed step;
//  2. pending OnStart (first in, first out), then OnUpdate;
//  3. routines waiting for the next frame, for seconds or for a condition; due delayed calls;
//  4. tweens, then navigation agents, then the UI layout;
//  5. OnLateUpdate, routines waiting for the end of the frame, deferred and due destruction, a
//     step of background work (scene loads), and a pending scene replacement;
//  6. the writes the frame made to the current preference store are committed together (PrefsFrame).
// Game time is real time x Time::timeScale; a time scale of 0 runs no fixed steps.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Slots.h"

namespace engine {

class AudioPlayer;
class Haptics;
class NavigationSystem;
class Physics;
class RoutineScheduler;
class TweenRunner;
struct Clock;
struct PlatformState;
struct PrefsSlot;
struct RandomState;
struct ResourceState;
namespace ui {
class UiSystem;
}

// A subsystem stepped by the engine (physics, tweens, navigation, UI).
class EngineSystem {
public:
    enum class Phase { FixedStep, Tweens, Navigation };
    virtual ~EngineSystem() = default;
    virtual void Step(Phase phase) = 0;
    virtual void OnSceneUnloaded(Scene&) {}
    virtual void OnReparented(SceneObject&) {}   // the object moved to another parent, with its subtree
};

// Told at once of every change to which components live and where objects sit, so that a cache
// of the scenes kept outside the engine (the sim's census) follows them without walking them.
class SceneWatcher {
public:
    virtual ~SceneWatcher() = default;
    virtual void OnAttached(Component& component) = 0;   // added to its object, which is in place
    virtual void OnRemoved(Component& component) = 0;    // destroyed; its object is still in place
    // Moved with its subtree: to another parent, another place among its siblings, or the
    // persistent scene.
    virtual void OnMoved(SceneObject& object) = 0;
};

// Work the engine steps once a frame, at the end before the scene replacement, until Step says it
// is done (a background scene load). An error escaping Step leaves Engine::Step; Abandon runs when
// the engine is destroyed with the work unfinished.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    virtual bool Step() = 0;   // true: done, dropped from the engine
    virtual void Abandon() {}
};

class Engine {
public:
    Engine();    // becomes the current engine; throws std::logic_error while another one lives
    ~Engine();   // tears the world down (order above); then no engine is current
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine; throws std::logic_error when there is none.
    static Engine& Instance() {
        if (!current) NoEngine();
        return *current;
    }
    static bool Exists() { return current != nullptr; }

    // The world's parts; game code reaches them through X::Instance() and the static faces.
    PlatformState& platform() { return *platformState; }
    ResourceState& resources() { return *resourceState; }
    Clock& clock() { return *clockState; }
    RandomState& random() { return *randomState; }
    PrefsSlot& prefs() { return *prefsSlot; }
    RoutineScheduler& routines() { return *routineScheduler; }
    Physics& physics() { return *physicsSystem; }
    TweenRunner& tweens() { return *tweenRunner; }
    NavigationSystem& navigation() { return *navigationSystem; }
    ui::UiSystem& uiSystem() { return *uiLayout; }
    AudioPlayer& audio() { return *audioPlayer; }
    Haptics& haptics() { return *hapticsPlayer; }
    Slots& slots() { return slotTable; }

    Scene& ActiveScene();
    Scene& PersistentScene();
    // Replaces the active scene with an empty one; deferred to the end of the frame during Step.
    void NewScene(const std::string& name, std::function<void(Scene&)> build = {});
    // Replaces the active scene with one already built; `activate` runs on it once it is active.
    void NewScene(std::unique_ptr<Scene> built, std::function<void(Scene&)> activate);
    void StartBackgroundWork(std::shared_ptr<BackgroundWork> work);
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

    size_t ComponentCount() const { return liveComponents; }
    // Counts the moves of objects between parents, for caches of who is below whom.
    uint64_t HierarchyChanges() const { return hierarchyChanges; }
    // Counts a change of where `moved` sits, and tells the watchers; a `reparented` object (with
    // its subtree) is told to the subsystems too.
    void NoteHierarchyChange(SceneObject& moved, bool reparented);
    // Counts components attached and removed, for caches of which components an object has.
    uint64_t ComponentChanges() const { return componentChanges; }
    // Watchers of the scenes' make-up (see SceneWatcher); a watcher leaves before it dies.
    void Watch(SceneWatcher* watcher);
    void Unwatch(SceneWatcher* watcher);
    bool Watches(const SceneWatcher* watcher) const;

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
    bool Building() const { return buildDepth > 0; }   // a BuildScope is held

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
    // The live components with a fixed-step, update or late-update hook, in creation order. A
    // destroyed one leaves a hole (null) where it was, so that its removal costs nothing; a batch
    // of destructions closes the holes once they are a quarter of the list.
    struct HookList {
        std::vector<Component*> list;
        size_t holes = 0;
    };

    [[noreturn]] static void NoEngine();
    void MakeWorld();
    void FlushStarts();
    void RunHook(HookList& hooks, void (Component::*hook)(), const char* name);
    void CloseHoles(size_t which);
    void RunSystems(EngineSystem::Phase phase);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyBatch(std::vector<SceneObject*>& objects, std::vector<Component*>& loose);
    void TearDown(Scene& scene);
    void SwapScene();
    void RunBackgroundWork();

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

    static inline Engine* current = nullptr;

    // The world, made in this order and destroyed in the reverse one, after the scenes.
    std::unique_ptr<PlatformState> platformState;         // device facts, the profile folder
    std::unique_ptr<ResourceState> resourceState;         // the data folder, templates read so far
    std::unique_ptr<Clock> clockState;
    std::unique_ptr<RandomState> randomState;
    std::unique_ptr<PrefsSlot> prefsSlot;                 // the store, opened on first use
    std::unique_ptr<RoutineScheduler> routineScheduler;
    std::unique_ptr<Physics> physicsSystem;
    std::unique_ptr<TweenRunner> tweenRunner;
    std::unique_ptr<NavigationSystem> navigationSystem;
    std::unique_ptr<ui::UiSystem> uiLayout;
    std::unique_ptr<AudioPlayer> audioPlayer;
    std::unique_ptr<Haptics> hapticsPlayer;
    std::vector<EngineSystem*> systems;                   // stepped in this order: physics, tweens, navigation, UI
    std::vector<SceneWatcher*> watchers;
    Slots slotTable;

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> nextScene;
    std::function<void(Scene&)> nextBuild;
    std::vector<std::shared_ptr<BackgroundWork>> background;
    size_t liveComponents = 0;
    std::array<HookList, 3> hookLists;   // fixed-step, update, late-update (see HookList)
    std::deque<Ref<Component>> startQueue;
    std::vector<PendingInvoke> invokes;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    double fixedAccumulator = 0;
    uint64_t invokeOrder = 0;
    uint64_t hierarchyChanges = 0;
    uint64_t componentChanges = 0;
    bool stepping = false;
    int buildDepth = 0;
};

// Shorthands for the usual calls.
inline void Destroy(SceneObject* object, float delay = 0) { Engine::Instance().Destroy(object, delay); }
inline void Destroy(Component* component) { Engine::Instance().Destroy(component); }

}  // namespace engine
