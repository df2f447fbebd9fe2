#pragma once
// Where the inn's cash comes from: each fee or tip is made by MakeCash, which announces it
// (EventDefine::OnIncome) with one of these, so that a report can say what each facility earns.
// A panel's payout and a money booster add to the saved cash at once and announce themselves as
// EventDefine::OnCashGranted; the VIP's money trail is cash on the floor like a tip.
#include <array>
#include <string_view>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

enum class IncomeSource : int32_t {
    CheckIn = 0, Tip = 1, Bath = 2, Toilet = 3, Meal = 4, Sake = 5, Parking = 6, Other = 7,
    LevelUpPanel = 8,   // the level-up panel's payout, on top of the level's own reward
    Booster = 9,        // a money booster taken
    Vip = 10,           // the VIP guest's money trail
};

template <> struct EnumNames<IncomeSource> {
    static constexpr std::array<std::string_view, 11> names{"check-in", "tips", "bath", "toilets", "meals", "sake",
                                                            "parking", "other", "level-up panel", "boosters", "VIP"};
};

}  // namespace Halvane::Brumalo
