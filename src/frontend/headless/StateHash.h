#pragma once
// The game's state in 16 hex digits: FNV-1a over the saved progress (cash, gems, sakura and its
// level, the inventory), what each guest is doing where, the cash on every pile and where the
// player stands. The same seed and the same inputs give the same hash: `brumalo sim` prints it at
// the end of a run, and a recording (frontend/replay) notes it every so many steps to find the
// first step at which its replay goes another way.
#include <string>

namespace frontend {

std::string HashOfState();

}  // namespace frontend
