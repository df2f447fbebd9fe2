#pragma once
// Where the inn's cash comes from: each fee or tip is made by MakeCash, which announces it
// (EventDefine::OnIncome) with one of these, so that a report can say what each facility earns.
#include <array>
#include <string_view>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

enum class IncomeSource : int32_t { CheckIn = 0, Tip = 1, Bath = 2, Toilet = 3, Meal = 4, Sake = 5, Parking = 6, Other = 7 };

template <> struct EnumNames<IncomeSource> {
    static constexpr std::array<std::string_view, 8> names{"check-in", "tips", "bath", "toilets", "meals", "sake",
                                                           "parking", "other"};
};

}  // namespace Halvane::Brumalo
