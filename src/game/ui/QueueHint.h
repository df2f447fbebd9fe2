#pragma once
// A mark over the reception line while it stalls for want of a clean room: guests wait, no room
// is free to give, and a room of the inn is dirty, so cleaning is what moves the line. Looked at
// twice a second.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

class Reception;

class QueueHint : public engine::Component {
public:
    static constexpr float LookEvery = 0.5f;   // game seconds

    engine::Ref<Reception> reception;
    engine::Ref<engine::SceneObject> mark;      // shown while the line waits for a clean room

    bool Stalled() const;                       // what the mark says, now

    void Bind(engine::FieldBinder& binder) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float sinceLook = 0;
};

}  // namespace Halvane::Brumalo
