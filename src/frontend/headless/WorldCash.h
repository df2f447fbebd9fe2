#pragma once
// The cash waiting in the inn: on the facilities' piles, and lying on the floor worth something
// and still to be picked up. The headless summary and the sim's invariants count it this one way,
// from lists of piles and cash objects (pointers or Refs; a null one counts nothing).
#include <cstdint>

#include "game/cash/CashObject.h"
#include "game/cash/SortMoneyInContainer.h"

namespace frontend {

struct WorldCash {
    uint64_t onPiles = 0;
    uint64_t lying = 0;

    template <class Piles, class Cash> static WorldCash Of(const Piles& piles, const Cash& cash) {
        WorldCash found;
        for (auto& pile : piles) found.onPiles += pile ? pile->cashTotal : 0;
        for (auto& c : cash)
            if (c && c->IsInteractEnable()) found.lying += c->value;
        return found;
    }
};

}  // namespace frontend
