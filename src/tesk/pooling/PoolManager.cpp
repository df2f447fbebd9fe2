/*
 * Hands out copies of templates and takes them back by way of two tables: a queue of idle copies
 * for each template, and a record for a handed-out copy that names its template. Spawn takes from
 * the front of a queue or makes a new copy, poses and activates it, then writes the record.
 * Recycle looks up that record, erases it and puts the copy at the back of the queue. Objects can
 * be destroyed from elsewhere while a table still refers to them, so counting, listing and reuse
 * go through Alive.
 */
#include "tesk/pooling/PoolManager.h"

#include <filesystem>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "engine/Transform.h"
#include "tesk/Logs.h"
#include "tesk/pooling/IPoolable.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(PoolManager);

namespace {
// An object already marked for destruction counts as gone, even while its Ref is still set.
bool Alive(const engine::Ref<engine::SceneObject>& o) { return o && !o->IsDestroying(); }
}  // namespace

IPoolable* PoolManager::PoolableOf(engine::SceneObject& object) {
    // Components are cross-cast because IPoolable is a separate base beside Component. The first
    // match in component order wins, and a second one on the same object gets no callbacks.
    for (auto& c : object.Components())
        if (auto* p = dynamic_cast<IPoolable*>(c.get())) return p;
    return nullptr;
}

engine::SceneObject* PoolManager::MakeCopy(const std::string& prefab, engine::Transform* parent) {
    return engine::SceneFile::InstantiateTemplate(prefab, parent);
}

void PoolManager::RegisterPool(const std::string& prefab, int initialPoolSize) {
    if (prefab.empty()) return;
    // The lookup creates the key even for a size of 0, which is how Spawn makes an empty pool.
    auto& list = pooledObjects[prefab];
    // Dead entries would count towards the size and leave the pool short of usable copies.
    std::erase_if(list, [](const auto& o) { return !Alive(o); });
    // Tops up rather than adds: with 3 live idle copies, a size of 5 makes 2 more and a size of 2
    // makes none. The cast keeps the comparison signed, so a negative size makes none either.
    while (static_cast<int>(list.size()) < initialPoolSize) {
        auto* copy = MakeCopy(prefab, &transform());
        // Without this exit a template that cannot be made would keep the loop running forever.
        if (!copy) return;
        copy->SetActive(false);
        list.emplace_back(copy);
    }
}

engine::SceneObject* PoolManager::TakeIdle(const std::string& prefab) {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return nullptr;
    auto& list = it->second;
    while (!list.empty()) {
        // The Ref is copied out before pop_front destroys the entry.
        auto copy = list.front();
        list.pop_front();
        // A copy destroyed from outside while it was idle is dropped.
        if (Alive(copy)) return copy.Get();
    }
    return nullptr;
}

engine::SceneObject* PoolManager::Spawn(const std::string& prefab, engine::Transform* parent, engine::Vector3 position,
                                        engine::Vector3 scale, engine::Quaternion rotation, bool createPoolIfNeed) {
    if (prefab.empty()) {
        Logs::LogError(NullSpawnError);
        return nullptr;
    }
    // Read before a pool can be created below, since it decides both where the copy comes from and
    // whether a pool must be made.
    const bool pooled = HasPooled(prefab);
    engine::SceneObject* copy = pooled ? TakeIdle(prefab) : nullptr;
    if (!copy) copy = engine::SceneFile::InstantiateTemplate(prefab, parent, position, rotation);
    if (!copy) return nullptr;
    IPoolable* poolable = PoolableOf(*copy);
    const bool record = pooled || createPoolIfNeed || poolable;
    // The parent comes first because the scale is relative to it. A reused copy still carries the
    // pose of its last use, so the whole pose is written again.
    copy->transform().SetParent(parent, true);
    copy->transform().SetPosition(position);
    copy->transform().SetLocalScale(scale);
    copy->transform().SetRotation(rotation);
    copy->SetActive(true);
    // Size 0 creates only the key: the copy in hand goes to the caller, not into the queue.
    if (!pooled && record) RegisterPool(prefab, 0);
    // Assignment also replaces a stale record left at the same address by a copy that died while
    // handed out.
    if (record) spawnedObjects[copy] = {copy, prefab};
    // Called last, so the callback finds its object posed, active and already recorded.
    if (poolable) poolable->OnSpawnCallback();
    return copy;
}

engine::SceneObject* PoolManager::Spawn(const std::string& prefab, engine::Transform* parent) {
    if (prefab.empty()) {
        Logs::LogError(NullSpawnError);
        return nullptr;
    }
    // The template's own pose is the pose a fresh copy has: one is kept idle to read it from.
    RegisterPool(prefab, 1);
    auto& list = pooledObjects[prefab];
    // Still empty after RegisterPool means the template could not be made.
    if (list.empty()) return nullptr;
    auto& t = list.front()->transform();
    // The pose is passed by value, so it stays intact while the other Spawn takes this same front
    // copy and moves it.
    return Spawn(prefab, parent, t.localPosition(), t.localScale(), t.localRotation(), true);
}

void PoolManager::Recycle(engine::SceneObject* object) {
    if (!object) return;
    IPoolable* poolable = PoolableOf(*object);
    // The callback runs while the object is still under its old parent and still recorded as
    // handed out.
    if (poolable) poolable->OnRecycleCallback();
    object->transform().SetParent(&transform(), false);
    object->SetActive(false);
    // The key is a bare address, which a new object may occupy after a copy has died, so the
    // record's Ref has to match too.
    if (auto it = spawnedObjects.find(object); it != spawnedObjects.end() && it->second.copy == object) {
        // Copied because erase destroys the record that holds the string.
        const std::string prefab = it->second.prefab;
        spawnedObjects.erase(it);
        if (auto pool = pooledObjects.find(prefab); pool != pooledObjects.end()) {
            pool->second.emplace_back(object);
            return;
        }
        if (poolable && std::filesystem::is_regular_file(engine::Resources::PathOf(prefab))) {
            pooledObjects[prefab].emplace_back(object);
            return;
        }
    }
    engine::Destroy(object);
}

// Builds a separate list because Recycle erases from spawnedObjects, which would invalidate an
// iterator walking the map. The order is that of an unordered map, so callers cannot rely on it.
std::vector<engine::SceneObject*> PoolManager::SpawnedOf(const std::string* prefab) const {
    std::vector<engine::SceneObject*> found;
    for (const auto& [key, entry] : spawnedObjects)
        if (Alive(entry.copy) && (!prefab || entry.prefab == *prefab)) found.push_back(entry.copy.Get());
    return found;
}

void PoolManager::RecycleAll(const std::string& prefab) {
    for (auto* copy : SpawnedOf(&prefab)) Recycle(copy);
}

void PoolManager::RecycleAll() {
    for (auto* copy : SpawnedOf(nullptr)) Recycle(copy);
}

bool PoolManager::IsRegistered(engine::SceneObject* object) {
    if (!object) {
        Logs::LogError(NullCheckError);
        return false;
    }
    return HasSpawned(object) || PoolableOf(*object);
}

bool PoolManager::IsRegistered(const std::string& prefab) const { return HasPooled(prefab); }

bool PoolManager::HasSpawned(engine::SceneObject* object) const {
    auto it = spawnedObjects.find(object);
    return it != spawnedObjects.end() && it->second.copy == object;
}

void PoolManager::UnRegisterPool(const std::string& prefab) {
    if (!HasPooled(prefab)) return;
    // Recycling first moves the live handed-out copies into the queue that DestroyPooled then
    // empties.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

void PoolManager::DestroyPooled(const std::string& prefab) {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return;
    for (auto& copy : it->second)
        if (Alive(copy)) engine::Destroy(copy.Get());
    // Only the queue is emptied, not the map entry, so DestroyAll can call this while it iterates
    // over pooledObjects.
    it->second.clear();
}

void PoolManager::DestroyAll() {
    try {
        RecycleAll();
        for (auto& [prefab, list] : pooledObjects) DestroyPooled(prefab);
    } catch (...) {
        // Tearing down: an error on the way changes nothing that is left to do.
    }
}

size_t PoolManager::IdleCount(const std::string& prefab) const {
    auto it = pooledObjects.find(prefab);
    if (it == pooledObjects.end()) return 0;
    size_t n = 0;
    // Dead entries stay queued until RegisterPool or TakeIdle drops them, so the queue's size
    // could be too high.
    for (auto& copy : it->second) n += Alive(copy) ? 1 : 0;
    return n;
}

size_t PoolManager::SpawnedCount() const { return SpawnedOf(nullptr).size(); }

}  // namespace Tesk
