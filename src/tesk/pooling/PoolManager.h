#pragma once
// Keeps idle copies of templates for reuse. A pool is keyed by its template (a template path, as
// the scene files name them); the manager also remembers, for every copy it handed out, which
// template it came from, so that Recycle files it into the right pool.
//
//   Spawn(t, ...)  takes the oldest idle copy of t that still exists (or makes one) and puts it
//                  under the parent, posed and active. The copy is recorded as handed out when t
//                  has a pool, when createPoolIfNeed, or when the copy has an IPoolable (then a
//                  pool for t is made); otherwise it is a plain copy the manager forgets.
//   Recycle(o)     IPoolable's OnRecycleCallback, then o goes under the manager, inactive, into
//                  its template's pool; an object the manager did not hand out is destroyed.
//
// Idle copies hang under the manager, which survives scene loads; handed-out copies belong to
// their parents and die with them (their stale records are skipped later). Main thread only.
// Tests: tests/tesk/PoolManagerTest.cpp. Whether pooling pays for the game's own objects is
// measured in bench/PoolBench.cpp.
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace engine {
class Transform;
}

namespace Tesk {

class IPoolable;

class PoolManager : public SingletonBehaviourDontDestroy<PoolManager> {
public:
    static constexpr const char* NullSpawnError = "[PoolManager] Cannot spawn a null prefab!";
    static constexpr const char* NullCheckError = "[PoolManager] Cannot check 'IsPoolable' with null game object.";

    // Makes sure a pool exists for the template and holds at least `initialPoolSize` idle copies.
    void RegisterPool(const std::string& prefab, int initialPoolSize);
    // An empty template path is refused with NullSpawnError; a template that cannot be made gives null.
    engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vector3 position,
                               engine::Vector3 scale, engine::Quaternion rotation, bool createPoolIfNeed);
    // At the template's own pose, creating the pool if need be.
    engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent);
    template <class T> T* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vector3 position,
                                engine::Vector3 scale, engine::Quaternion rotation, bool createPoolIfNeed = true) {
        auto* copy = Spawn(prefab, parent, position, scale, rotation, createPoolIfNeed);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    void Recycle(engine::SceneObject* object);
    void RecycleAll(const std::string& prefab);
    void RecycleAll();

    bool IsRegistered(engine::SceneObject* object);        // a handed-out copy, or one with an IPoolable
    bool IsRegistered(const std::string& prefab) const;    // a pool key
    bool HasPooled(const std::string& prefab) const { return pooledObjects.contains(prefab); }
    bool HasSpawned(engine::SceneObject* object) const;
    void UnRegisterPool(const std::string& prefab);        // RecycleAll, then DestroyPooled
    void DestroyPooled(const std::string& prefab);         // the idle copies go; the key stays
    void DestroyAll();

    size_t IdleCount(const std::string& prefab) const;     // idle copies that still exist
    size_t SpawnedCount() const;                           // handed-out copies that still exist

protected:
    void OnAwake() override {}

private:
    struct Spawned {
        engine::Ref<engine::SceneObject> copy;
        std::string prefab;
    };
    static IPoolable* PoolableOf(engine::SceneObject& object);
    engine::SceneObject* MakeCopy(const std::string& prefab, engine::Transform* parent);
    engine::SceneObject* TakeIdle(const std::string& prefab);
    std::vector<engine::SceneObject*> SpawnedOf(const std::string* prefab) const;   // null: all

    std::unordered_map<std::string, std::deque<engine::Ref<engine::SceneObject>>> pooledObjects;
    std::unordered_map<const engine::SceneObject*, Spawned> spawnedObjects;
};

}  // namespace Tesk
