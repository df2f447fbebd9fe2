#pragma once
// Fills pools from a list when a scene starts: when the component is created (Awake) or at its
// first run (Start), or only when asked (None).
#include <vector>

#include "engine/Component.h"
#include "tesk/pooling/ObjectPool.h"

namespace Tesk {

enum class StartupPoolMode { None = 0, Awake = 1, Start = 2 };

class PoolRegister : public engine::Component {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::None;
    std::vector<ObjectPool> pools;

    void RegisterPools();                                  // its own list
    static void RegisterPools(const std::vector<ObjectPool>& list);
    // UnRegisterPool for each entry; then its object goes (destroy) or the component is disabled.
    void UnRegisterPools(bool destroy);

    void OnCreate() override;
    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Tesk
