#include "frontend/sim/LooseCash.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frontend/headless/WorldCash.h"

namespace frontend {

using namespace Halvane::Brumalo;

LooseCash CountLooseCash(engine::Engine& engine) {
    const auto piles = engine.FindObjectsOfType<SortMoneyInContainer>();
    const auto cash = engine.FindObjectsOfType<CashObject>();
    const WorldCash worth = WorldCash::Of(piles, cash);
    // A pile's cash objects are its picture, worth 0, so only what lies about is counted as tips.
    const auto tips = std::count_if(cash.begin(), cash.end(), [](const CashObject* c) {
        return c->value > 0 && c->IsInteractEnable();
    });
    return {.floor = worth.lying, .tips = static_cast<uint64_t>(tips), .piles = worth.onPiles};
}

}  // namespace frontend
