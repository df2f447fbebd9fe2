#pragma once
// One toilet of a block, with its own paper holder. A guest is sent only to a toilet that has
// paper left and is not taken; the guest uses a unit of paper when it reaches the holder and
// frees the toilet 5 s after sitting down.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "game/facilities/IRoom.h"

namespace Halvane::Brumalo {

class RefillByAmount;

class Toilet : public engine::Component, public IRoom {
public:
    engine::Ref<RefillByAmount> refillByAmount;   // its paper holder; the first one below it when unset
    engine::Ref<engine::Transform> usePos;        // where the guest sits; the toilet itself when unset

    RefillByAmount* Holder() const;               // refillByAmount, else the first holder below it
    bool CanUse() const override;                 // paper left and not taken
    bool Using() const override { return isUsing; }
    void SetUsing(bool value) { isUsing = value; }
    void FreeToilet() { isUsing = false; }
    engine::Vector3 UsePos() const override { return usePos ? usePos->position() : transform().position(); }
    ServiceType ServiceOfType() const override { return ServiceType::Toilet; }

    void Bind(engine::FieldBinder& binder) override;
    void OnCreate() override;

private:
    bool isUsing = false;
};

}  // namespace Halvane::Brumalo
