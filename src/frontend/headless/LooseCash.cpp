#include "frontend/headless/LooseCash.h"

#include "engine/Engine.h"
#include "game/world/CashObject.h"
#include "game/world/SortMoneyInContainer.h"

namespace frontend {

using namespace Halvane::Brumalo;

LooseCash CountLooseCash(engine::Engine& engine) {
    LooseCash loose;
    for (auto* pile : engine.FindObjectsOfType<SortMoneyInContainer>()) loose.piles += pile->cashTotal;
    // A pile's cash objects are its picture, worth 0; one being collected is worth nothing more.
    for (auto* cash : engine.FindObjectsOfType<CashObject>())
        if (cash->value > 0 && cash->IsInteractEnable() && !cash->GetComponentInParent<SortMoneyInContainer>()) {
            loose.floor += cash->value;
            ++loose.tips;
        }
    return loose;
}

}  // namespace frontend
