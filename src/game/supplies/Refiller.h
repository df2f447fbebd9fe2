#pragma once
// The refiller of someone who carries supplies: stepping into a point that needs them delivers one
// carried item of the kind it takes.
#include "engine/Ref.h"
#include "game/supplies/ARefiller.h"

namespace Halvane::Brumalo {

class Recycle;
class RefillCollector;

class Refiller : public ARefiller {
public:
    engine::Ref<RefillCollector> myCollector;   // the same object's stack, found at start when unset

    void StartRefill(IRefillable* point) override;
    void Throw(Recycle* recycle);                // the top carried item goes into the bin

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
