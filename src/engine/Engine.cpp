/*
 * Runs one world: it makes and frees the subsystems, advances the frame, and owns the lifecycle
 * bookkeeping of components. Activation sets a component's flags and queues its start;
 * registration puts it in up to three hook lists, which Step walks once its start has run.
 * Destruction requests only queue during the frame, then pass through one batch routine that runs
 * the last hooks, clears the lists and frees the memory. Scene tear-down and immediate destruction
 * use the same batch routine. The flags created, enabledNow, started and destroying, shared by
 * these paths, keep hooks from running twice or out of order.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/AudioPlayer.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/NavigationSystem.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/TweenRunner.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Fixed steps one frame may run; the rest of a long frame's time is dropped, not owed.
constexpr int MaxFixedStepsPerFrame = 20;

// An error escaping one component's hook is logged and the frame goes on with the others.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // When NoteIfBroken returns true the general error line is left out; the frame goes on
        // either way.
        if (!Resources::NoteIfBroken(e))
            Log::Error(fmt::format("[Engine] {} on '{}' raised: {}", hook, c ? c->name() : "?", e.what()));
    } catch (...) {
        Log::Error(fmt::format("[Engine] {} on '{}' raised an unknown error", hook, c ? c->name() : "?"));
    }
}
}  // namespace

Engine::Engine() {
    if (current) throw std::logic_error("[Engine] an engine already lives: destroy it before making another");
    // Set before MakeWorld, so that code run while the subsystems are made already finds this
    // engine through Instance().
    current = this;
    try {
        MakeWorld();
    } catch (...) {
        // The destructor does not run for an engine whose constructor throws, so the pointer is
        // reset here; otherwise it would dangle and block the next engine. The members already
        // made are freed by their unique_ptrs.
        current = nullptr;
        throw;
    }
}

void Engine::MakeWorld() {
    platformState = std::make_unique<PlatformState>();
    resourceState = std::make_unique<ResourceState>();
    clockState = std::make_unique<Clock>();
    randomState = std::make_unique<RandomState>();
    prefsSlot = std::make_unique<PrefsSlot>();
    routineScheduler = std::make_unique<RoutineScheduler>();
    physicsSystem = std::make_unique<Physics>();
    tweenRunner = std::make_unique<TweenRunner>();
    navigationSystem = std::make_unique<NavigationSystem>();
    uiLayout = std::make_unique<ui::UiSystem>();
    audioPlayer = std::make_unique<AudioPlayer>();
    hapticsPlayer = std::make_unique<Haptics>();
    // Plain pointers to systems owned above. The order here is the order in which they step within
    // a phase and hear of unloads and reparenting.
    systems = {physicsSystem.get(), tweenRunner.get(), navigationSystem.get(), uiLayout.get()};
    active = std::make_unique<Scene>("Untitled");
    persistent = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Components first, while everything they may reach in OnDisable and OnDestroy still lives.
    for (auto& work : std::exchange(background, {})) work->Abandon();
    nextScene.reset();
    nextBuild = nullptr;
    TearDown(*active);
    TearDown(*persistent);
    // Cleared after both tear-downs, because OnDisable and OnDestroy may still have started
    // routines or queued calls and destructions.
    routineScheduler->Clear();
    invokes.clear();
    startQueue.clear();
    destroyQueue.clear();
    componentDestroyQueue.clear();
    delayedDestroys.clear();
    liveComponents = 0;
    for (auto& hooks : hookLists) hooks = {};
    slotTable.Clear();
    active.reset();
    persistent.reset();
    // Then the subsystems, newest first.
    systems.clear();
    hapticsPlayer.reset();
    audioPlayer.reset();
    uiLayout.reset();
    navigationSystem.reset();
    tweenRunner.reset();
    physicsSystem.reset();
    routineScheduler.reset();
    prefsSlot.reset();
    randomState.reset();
    clockState.reset();
    resourceState.reset();
    platformState.reset();
    // Reset last, so that the destructors above can still reach the engine through Instance().
    current = nullptr;
}

void Engine::NoEngine() {
    throw std::logic_error("[Engine] no engine: make an engine::Engine before using the world");
}

Scene& Engine::ActiveScene() { return *active; }
Scene& Engine::PersistentScene() { return *persistent; }

void Engine::NewScene(const std::string& name, std::function<void(Scene&)> build) {
    // A second request before the swap replaces the first, scene and build function alike. Outside
    // Step the swap happens inside this call.
    nextScene = std::make_unique<Scene>(name);
    nextBuild = std::move(build);
    if (!stepping) SwapScene();
}

void Engine::NewScene(std::unique_ptr<Scene> built, std::function<void(Scene&)> activate) {
    nextScene = std::move(built);
    nextBuild = std::move(activate);
    if (!stepping) SwapScene();
}

void Engine::StartBackgroundWork(std::shared_ptr<BackgroundWork> work) {
    if (work) background.push_back(std::move(work));
}

void Engine::RunBackgroundWork() {
    if (background.empty()) return;
    // The copy keeps the loop valid while background changes, and holds each work alive through
    // its own Step. Work added during the loop gets its first step next frame.
    auto running = background;   // work may start more work
    for (auto& work : running)
        if (work->Step()) std::erase(background, work);
}

void Engine::SwapScene() {
    if (!nextScene) return;
    // Both are moved out of the members first, so a NewScene call made by build is kept as a new
    // request. During Step stepping is still true here, so that request waits for the end of the
    // next frame.
    auto scene = std::move(nextScene);
    auto build = std::move(nextBuild);
    nextBuild = nullptr;
    TearDown(*active);
    active = std::move(scene);
    if (build) build(*active);
}

// The roots are copied because DestroyBatch erases from scene.roots. Systems hear of the unload
// only after the scene's objects are gone, and also when the scene was empty.
void Engine::TearDown(Scene& scene) {
    std::vector<SceneObject*> roots;
    for (auto& root : scene.roots) roots.push_back(root.get());
    std::vector<Component*> none;
    if (!roots.empty()) DestroyBatch(roots, none);
    for (auto* system : systems) system->OnSceneUnloaded(scene);
}

// A depth rather than a flag: when an inner scope ends, the count goes from 2 to 1 and hooks stay
// held back until the outer one ends too.
Engine::BuildScope::BuildScope() { Instance().buildDepth++; }
Engine::BuildScope::~BuildScope() { Instance().buildDepth--; }

void Engine::Activate(SceneObject* object) {
    if (object && object->activeInHierarchy()) object->OnHierarchyActivityChanged(true);
}

// May be called repeatedly: created and enabledNow let each hook through only when it is due. Both
// are set before their hook runs, so a nested call from inside the hook does not run it again.
void Engine::ActivateComponent(Component* c) {
    if (buildDepth > 0 || c->destroyed) return;
    SceneObject* o = c->owner;
    if (!o->activeInHierarchy() || o->destroying) return;
    if (!c->created) {
        c->created = true;
        c->OnCreate();
    }
    // Everything is checked anew, since OnCreate may have disabled the component or deactivated
    // its object.
    if (c->enabledSelf && !c->enabledNow && !c->destroyed && o->activeInHierarchy()) {
        c->enabledNow = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void Engine::DeactivateComponent(Component* c, bool stopRoutines) {
    if (c->enabledNow) {
        // Cleared before the hook, so that a nested deactivation from OnDisable does not run it a
        // second time.
        c->enabledNow = false;
        c->OnDisable();
    }
    if (stopRoutines) routineScheduler->StopAll(c);
}

void Engine::QueueStart(Component* c) {
    // At most one queue entry per component. FlushStarts clears startQueued when it takes the
    // entry, so a component skipped while disabled can queue again, at the back.
    if (c->started || c->startQueued) return;
    c->startQueued = true;
    startQueue.emplace_back(c);
}

void Engine::Register(Component* c) {
    ++componentChanges;
    ++liveComponents;
    // The order must match hookLists and hookSlots: index 0 fixed step, 1 update, 2 late update.
    // The stored slot lets DestroyBatch clear the entry without a search; a component with only
    // OnUpdate gets a slot in list 1 and stays Unlisted in the others.
    constexpr Hook listed[3] = {FixedUpdateHook, UpdateHook, LateUpdateHook};
    for (size_t k = 0; k < 3; ++k)
        if (c->Handles(listed[k])) {
            c->hookSlots[k] = static_cast<uint32_t>(hookLists[k].list.size());
            hookLists[k].list.push_back(c);
        }
    for (auto* watcher : watchers) watcher->OnAttached(*c);
}

void Engine::Watch(SceneWatcher* watcher) {
    if (watcher && !Watches(watcher)) watchers.push_back(watcher);
}

void Engine::Unwatch(SceneWatcher* watcher) { std::erase(watchers, watcher); }

bool Engine::Watches(const SceneWatcher* watcher) const {
    return std::find(watchers.begin(), watchers.end(), watcher) != watchers.end();
}

// Only a root can move: an object that is not among its scene's roots is left where it is, without
// an error.
void Engine::MoveToPersistent(SceneObject* root) {
    Scene& from = root->scene();
    if (&from == persistent.get()) return;
    for (auto it = from.roots.begin(); it != from.roots.end(); ++it)
        if (it->get() == root) {
            persistent->roots.push_back(std::move(*it));
            from.roots.erase(it);
            root->SetSceneRecursive(persistent.get());
            // Passing false tells the watchers but not the subsystems, as the object's parent has
            // not changed.
            NoteHierarchyChange(*root, false);
            return;
        }
}

void Engine::FlushStarts() {
    // Runs until the queue is empty, so a component enabled by another's OnStart starts in this
    // same flush.
    while (!startQueue.empty()) {
        Component* c = startQueue.front().Get();
        startQueue.pop_front();
        if (!c) continue;
        c->startQueued = false;
        if (c->started || !c->enabledNow) continue;
        // Set before the call, so an OnStart that raises is not tried again.
        c->started = true;
        Guarded(c, "OnStart", [c] { c->OnStart(); });
    }
}

void Engine::RunHook(HookList& hooks, void (Component::*hook)(), const char* name) {
    // Components made during the hook are added at the end and wait for their OnStart; none is
    // removed before the end of the frame.
    const auto& list = hooks.list;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        // Null entries are holes left by destruction. The flags are read at the moment of the
        // call, so a component disabled by an earlier one in this pass is skipped.
        if (c && c->started && c->enabledNow) Guarded(c, name, [c, hook] { (c->*hook)(); });
    }
}

void Engine::CloseHoles(size_t which) {
    HookList& hooks = hookLists[which];
    // Small or sparse holes are left alone. With 300 entries, 64 holes stay (256 is under 300),
    // while 75 holes (300) start the compaction.
    if (hooks.holes < 64 || hooks.holes * 4 < hooks.list.size()) return;
    size_t kept = 0;
    for (Component* c : hooks.list)
        if (c) {
            // Compacts in place: kept never passes the reading position, and creation order is
            // preserved. Each slot must follow its component, or a later removal would clear
            // someone else's entry.
            c->hookSlots[which] = static_cast<uint32_t>(kept);
            hooks.list[kept++] = c;
        }
    hooks.list.resize(kept);
    hooks.holes = 0;
}

void Engine::NoteHierarchyChange(SceneObject& moved, bool reparented) {
    // Counted before anyone is told, so a listener that compares the counter sees the new value.
    ++hierarchyChanges;
    if (reparented)
        for (auto* system : systems) system->OnReparented(moved);
    for (auto* watcher : watchers) watcher->OnMoved(moved);
}

void Engine::RunSystems(EngineSystem::Phase phase) {
    for (auto* system : systems) system->Step(phase);
}

void Engine::Step(float frameTime) {
    if (frameTime < 0) frameTime = 0;
    // Every write of progress this frame makes is saved in one commit when it ends.
    PrefsFrame saving(*prefsSlot);
    stepping = true;
    Time::BeginFrame(frameTime);
    auto& routines = *routineScheduler;

    // 1. Fixed steps.
    fixedAccumulator += static_cast<double>(frameTime) * Time::timeScale();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // The small tolerance keeps rounding from holding back a step that is due. Time left over
    // carries to the next frame: with a step of 0.02, a frame of 0.05 runs two steps and keeps
    // 0.01.
    while (fixedAccumulator + 1e-9 >= step) {
        fixedAccumulator -= step;
        // With a step of 0.02, a one-second frame owes 50 steps: 20 run, and the remaining 0.6
        // seconds are dropped here.
        if (++steps > MaxFixedStepsPerFrame) {
            fixedAccumulator = 0;
            break;
        }
        Time::BeginFixedStep();
        FlushStarts();
        RunHook(hookLists[0], &Component::OnFixedUpdate, "OnFixedUpdate");
        RunSystems(EngineSystem::Phase::FixedStep);
        routines.NoteFixedStep();
        routines.ResumeFixedWaits();
        Time::EndFixedStep();
    }

    // 2. First runs and updates.
    FlushStarts();
    RunHook(hookLists[1], &Component::OnUpdate, "OnUpdate");

    // 3. Routines and delayed calls.
    routines.ResumeFrameWaits();
    RunInvokes();

    // 4. Tweens, then navigation.
    RunSystems(EngineSystem::Phase::Tweens);
    RunSystems(EngineSystem::Phase::Navigation);

    // 5. Late updates, end of frame, destruction, scene replacement.
    RunHook(hookLists[2], &Component::OnLateUpdate, "OnLateUpdate");
    routines.ResumeEndOfFrame();
    // Comes after the last hook pass and the routines, so objects destroyed during the frame stay
    // in memory until those are through.
    ProcessDestroys();
    RunBackgroundWork();
    SwapScene();
    stepping = false;
}

void Engine::StepFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

void Engine::StepSeconds(float seconds, float frameTime) {
    // Rounds to the nearest whole frame: 0.1 seconds at 0.03 gives 3 frames. frameTime must be
    // above zero.
    int frames = static_cast<int>(seconds / frameTime + 0.5f);
    StepFrames(frames, frameTime);
}

void Engine::AddInvoke(Component* owner, const std::string& key, float delay, std::function<void()> fn) {
    if (!fn) return;
    // A negative delay counts as zero. The order number identifies the call and breaks ties; the
    // same key may be pending several times, and cancelling it removes them all.
    invokes.push_back({Ref<Component>(owner), key, Time::time() + std::max(0.0f, delay), std::move(fn), invokeOrder++});
}

void Engine::CancelInvoke(const Component* owner, const std::string* key) {
    std::erase_if(invokes, [&](const PendingInvoke& p) {
        return p.owner.Get() == owner && (!key || p.key == *key);
    });
}

bool Engine::IsInvoking(const Component* owner, const std::string* key) const {
    for (auto& p : invokes)
        if (p.owner.Get() == owner && (!key || p.key == *key)) return true;
    return false;
}

void Engine::RunInvokes() {
    double now = Time::time();
    // The calls due are fixed before any runs, sorted by time and then by order. One added with no
    // delay during this pass therefore waits for the next frame.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& p : invokes)
        if (p.due <= now) due.emplace_back(p.due, p.order);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        // Look it up again: an earlier call may have cancelled it. (A plain name, not a structured
        // binding: clang 14 does not let a lambda capture those.)
        const uint64_t order = entry.second;
        auto it = std::find_if(invokes.begin(), invokes.end(), [&](auto& p) { return p.order == order; });
        if (it == invokes.end()) continue;
        // Taken out before it runs: the function may add or cancel calls, which would move or
        // erase the entry under it.
        PendingInvoke call = std::move(*it);
        invokes.erase(it);
        if (Component* owner = call.owner.Get()) Guarded(owner, "Invoke", [&] { call.fn(); });
    }
    std::erase_if(invokes, [](const PendingInvoke& p) { return !p.owner; });
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (!object || object->destroying) return;
    if (delay > 0) {
        // A delayed request does not set destroying, so an immediate Destroy can still overtake
        // it. The leftover entry is dropped once its object is gone.
        delayedDestroys.push_back({Ref<SceneObject>(object), Time::time() + delay});
        return;
    }
    object->destroying = true;
    if (object->transform().volumes) physicsSystem->NoteChanged(*object);
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    componentDestroyQueue.emplace_back(component);
}

void Engine::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    std::vector<SceneObject*> objects{object};
    std::vector<Component*> none;
    DestroyBatch(objects, none);
}

void Engine::ProcessDestroys() {
    double now = Time::time();
    for (size_t i = 0; i < delayedDestroys.size();) {
        auto& d = delayedDestroys[i];
        if (!d.object) {
            delayedDestroys.erase(delayedDestroys.begin() + i);
        } else if (d.due <= now) {
            // The pointer is read before the erase, which invalidates d. The index stays put, as
            // the next entry has moved into this place. Destroy then queues the object for the
            // loop below, in the same frame.
            SceneObject* o = d.object.Get();
            delayedDestroys.erase(delayedDestroys.begin() + i);
            Destroy(o);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> loose;
        for (auto& r : destroyQueue)
            if (auto* o = r.Get()) objects.push_back(o);
        for (auto& r : componentDestroyQueue)
            if (auto* c = r.Get()) loose.push_back(c);
        // Emptied before the batch runs, so that what its hooks destroy lands in the queues for
        // another round.
        destroyQueue.clear();
        componentDestroyQueue.clear();
        DestroyBatch(objects, loose);
    }
}

namespace {
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out, std::unordered_set<SceneObject*>& seen) {
    // When a parent and its child are both requested, the child's subtree is collected only once.
    // Parents come before their children.
    if (!seen.insert(&o).second) return;
    out.push_back(&o);
    auto& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectSubtree(t.GetChild(i)->gameObject(), out, seen);
}
}  // namespace

// Works in stages: run the last hooks, mark the components dead, take them out of the hook lists,
// then free the memory. Nothing is freed until the hooks and watchers have run, so they can still
// reach the other dying objects.
void Engine::DestroyBatch(std::vector<SceneObject*>& objects, std::vector<Component*>& loose) {
    auto& routines = *routineScheduler;
    std::unordered_set<Component*> handled;
    std::vector<Component*> order;
    // Hooks may add components or children to dying objects: collect until nothing new appears.
    for (;;) {
        std::vector<SceneObject*> all;
        std::unordered_set<SceneObject*> seen;
        for (auto* o : objects) CollectSubtree(*o, all, seen);
        std::vector<Component*> fresh;
        for (auto* o : all) {
            o->destroying = true;
            for (auto& c : o->components)
                if (handled.insert(c.get()).second) fresh.push_back(c.get());
        }
        for (auto* c : loose)
            if (handled.insert(c).second) fresh.push_back(c);
        // If an OnDestroy adds a component to a dying object, the second pass handles just that
        // one, and the third finds nothing and ends the loop.
        if (fresh.empty()) break;
        // Every component of this pass is disabled before the first OnDestroy runs.
        for (auto* c : fresh)
            if (c->enabledNow) {
                c->enabledNow = false;
                c->OnDisable();
            }
        for (auto* c : fresh) {
            routines.StopAll(c);
            CancelInvoke(c, nullptr);
            c->destroyed = true;
            // A component whose OnCreate never ran gets no OnDestroy, but is still removed with
            // the rest.
            if (c->created) c->OnDestroy();
            order.push_back(c);
        }
    }
    // Raised once for the whole batch and before the stamps are written below, so each affected
    // owner carries the new count.
    if (!order.empty()) ++componentChanges;
    for (auto* c : order) {
        for (auto* watcher : watchers) watcher->OnRemoved(*c);
        c->MarkDead();
        c->owner->componentStamp = componentChanges;
    }
    liveComponents -= order.size();
    for (auto* c : order)
        for (size_t k = 0; k < 3; ++k)
            if (uint32_t& slot = c->hookSlots[k]; slot != Component::Unlisted) {
                // Clearing the entry instead of erasing it keeps the slots of all other components
                // valid.
                hookLists[k].list[slot] = nullptr;
                ++hookLists[k].holes;
                slot = Component::Unlisted;
            }
    for (size_t k = 0; k < 3; ++k) CloseHoles(k);

    for (auto* c : loose) {
        // A component whose object is itself in the batch is freed along with that object; only
        // the others are erased from their owner one by one.
        if (std::find(objects.begin(), objects.end(), c->owner) != objects.end()) continue;
        auto& list = c->owner->components;
        std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    // Only the top-most dying objects are unlinked; their children go with them.
    std::unordered_set<SceneObject*> dying(objects.begin(), objects.end());
    std::vector<SceneObject*> topMost;
    for (auto* o : objects) {
        bool parentDying = false;
        for (Transform* p = o->transform().parent(); p; p = p->parent())
            if (dying.count(&p->gameObject())) parentDying = true;
        // With A and its descendant B both in the batch, only A is kept: freeing A frees B, and
        // unlinking B afterwards would touch freed memory.
        if (!parentDying && std::find(topMost.begin(), topMost.end(), o) == topMost.end()) topMost.push_back(o);
    }
    for (auto* o : topMost) {
        Transform* parent = o->transform().parent();
        // The parent's children, or the scene's roots for an object without a parent, own the
        // object; erasing the entry frees the whole subtree.
        auto& list = parent ? parent->children : o->scene().roots;
        std::erase_if(list, [&](auto& p) { return p.get() == o; });
    }
}

}  // namespace engine
