#pragma once
// Cash that guests and facilities paid and nobody has picked up: the piles' totals and what lies
// on the floor. It is saved (UserData "CashLying") whenever it changes, so that a player who
// closes the game with 250 on the desk's pile finds them there again: each pile takes back its
// own total when it starts, and the reception desk's pile takes what lay on the floor (where the
// tips lay is not kept). Totals of piles that have not started yet are kept as saved.
#include <cstdint>

namespace Halvane::Brumalo {

class SortMoneyInContainer;

class LyingCash {
public:
    static void PileStarted(SortMoneyInContainer& pile);   // adds the pile's saved total to it
    static void FloorOnto(SortMoneyInContainer& pile);     // adds what lay on the floor, once a run
    static void Dropped(uint64_t value);                   // cash made on the floor (a tip, a fee)
    static void Lifted(uint64_t value);                    // cash off the floor: onto a pile or picked up
    static void Save();                                    // after a pile's total changed
};

}  // namespace Halvane::Brumalo
