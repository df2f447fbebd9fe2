#pragma once
// A base for components that want the pool's two calls; both do nothing here.
#include "engine/Component.h"
#include "tesk/pooling/IPoolable.h"

namespace Tesk {

class Poolable : public engine::Component, public IPoolable {
public:
    void OnSpawnCallback() override {}
    void OnRecycleCallback() override {}
};

}  // namespace Tesk
