#pragma once
// What a pooled object is told: when the pool hands it out and when it comes back. A component
// implementing it makes its object's template pooled by default (PoolManager.h).
namespace Tesk {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawnCallback() = 0;
    virtual void OnRecycleCallback() = 0;
};

}  // namespace Tesk
