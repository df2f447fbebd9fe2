/*
 * Decides whether a guest may take this toilet, from the paper holder's state and the taken flag.
 */
#include "game/facilities/Toilet.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/supplies/RefillByAmount.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(Toilet);

void Toilet::Bind(engine::FieldBinder& b) {
    b.Field("refillByAmount", refillByAmount);
    b.Field("usePos", usePos);
}

void Toilet::OnCreate() {
    if (!refillByAmount) refillByAmount = GetComponentInChildren<RefillByAmount>(true);
}

// Searching again when the field is unset lets CanUse answer even before OnCreate has filled it.
RefillByAmount* Toilet::Holder() const {
    return refillByAmount ? refillByAmount.Get() : GetComponentInChildren<RefillByAmount>(true);
}

bool Toilet::CanUse() const {
    auto* holder = Holder();
    return holder && holder->CanUse() && !isUsing;
}

}  // namespace Halvane::Brumalo
