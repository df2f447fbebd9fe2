/*
 * Passes a bound list of templates and sizes to PoolManager at creation, at start or on request,
 * and can later unregister the same list. OnCreate and OnStart each act only on their own mode.
 */
#include "tesk/pooling/PoolRegister.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "tesk/pooling/PoolManager.h"

namespace Tesk {

ENGINE_REGISTER_COMPONENT(PoolRegister);

void PoolRegister::OnCreate() {
    if (startupPoolMode == StartupPoolMode::Awake) RegisterPools();
}

void PoolRegister::OnStart() {
    if (startupPoolMode == StartupPoolMode::Start) RegisterPools();
}

void PoolRegister::RegisterPools() { RegisterPools(pools); }

void PoolRegister::RegisterPools(const std::vector<ObjectPool>& list) {
    auto* manager = PoolManager::Instance();
    // A template listed twice does not add up, since RegisterPool fills to a size: entries of 3
    // and then 5 leave 5 idle copies.
    for (const auto& entry : list)
        if (!entry.prefab.empty()) manager->RegisterPool(entry.prefab, entry.size);
}

void PoolRegister::UnRegisterPools(bool destroy) {
    auto* manager = PoolManager::Instance();
    for (const auto& entry : pools)
        if (manager && !entry.prefab.empty()) manager->UnRegisterPool(entry.prefab);
    if (destroy) engine::Destroy(&gameObject());
    else SetEnabled(false);
}

void PoolRegister::Bind(engine::FieldBinder& b) {
    b.Field("startupPoolMode", startupPoolMode);
    b.Field("pools", pools);
}

}  // namespace Tesk
