#pragma once
// The player's currencies; amounts of each are unsigned 64-bit.
#include <cstdint>

namespace Tesk {

enum class CurrencyType : int32_t { Cash = 0, Gem = 1, Ticket = 2 };

}  // namespace Tesk
