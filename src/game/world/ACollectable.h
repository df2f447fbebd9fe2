#pragma once
// Something picked up by a collector: it switches its volume off, plays its effect in place and
// removes itself a second later.
#include "game/world/AInteractable.h"

namespace Halvane::Brumalo {

class ACollectable : public AInteractable, public ICollectable {
public:
    engine::Ref<engine::SceneObject> mainObj;      // the visible part
    engine::Ref<engine::SceneObject> collectVfx;   // pick-up effect

    bool OnCollected(ICollector* collector) override;
    virtual void OnCollectedCallback();
    virtual void PlayCollectVfx();
    void RemoveSelf() override;

    void Bind(engine::FieldBinder& binder) override;

    static constexpr float RemoveDelay = 1.0f;
};

}  // namespace Halvane::Brumalo
