#pragma once
// Stand-in: the least a guest needs of a toilet (where to sit, whether it is taken) until the
// toilet block lands.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/world/IRoom.h"

namespace Halvane::Brumalo {

class Toilet : public engine::Component, public IRoom {
public:
    engine::Ref<engine::Transform> usePos;   // where the guest sits; the toilet itself when unset

    bool CanUse() const override { return !isUsing; }
    bool Using() const override { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    engine::Vector3 UsePos() const override { return usePos ? usePos->position() : transform().position(); }
    ServiceType ServiceOfType() const override { return ServiceType::Toilet; }

    void Bind(engine::FieldBinder& binder) override;

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
