#pragma once
// Saved values that read without a fault but that the catalogue rules out, so that the game never
// plays on them (a level 99 room earning fourteen times its income, cash about to wrap, an inn
// with nothing in it):
// - a currency, or cash lying on a pile or the floor, above MostCurrency;
// - an inn level of 0 or beyond the sakura table, or sakura points that do not fit the inn level
//   (the points of level L up to, not including, those of level L + 1);
// - an inventory that owns no area, owns an object the catalogue lacks, at level 0 or beyond its
//   last level, or twice; owes more for a level than its price, or for a level the catalogue
//   lacks; holds supplies outside a bath's or toilet's stock (the catalogue's starting amounts,
//   which are full).
// Each finding names what is wrong in a phrase, and where it can, how the value comes back into
// range: a currency or lying cash to MostCurrency, the level to the one the sakura points make, the inventory
// with levels and amounts clamped, a doubled object kept once at its highest level, the price
// owed cut to the price, and what the catalogue lacks dropped (an inventory that owns no area has
// nothing to come back to).
#include <cstdint>
#include <vector>

#include "app/SavedEntries.h"

namespace Tesk {

class ProgressCheck {
public:
    // Far beyond a whole game's cash, far below a wrap of the uint64 sums the game makes.
    static constexpr uint64_t MostCurrency = 1'000'000'000'000'000;

    // Fills in `wrong`, `inRange` and `bringIntoRange` of the readable entries of the current store
    // that are wrong. Without a catalogue to judge by, judges nothing.
    static void Judge(std::vector<SavedEntry>& entries);
};

}  // namespace Tesk
