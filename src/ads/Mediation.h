#pragma once
// The advertising networks the game can mediate through; the banner's owner is one of them.
// Written by name in log lines and analytics.
#include <array>

#include "tesk/EnumNames.h"

namespace Tesk::Api::Ads {

enum class Mediation { admob = 1, ironSource = 2, appLovin = 3 };

}  // namespace Tesk::Api::Ads

template <>
struct Tesk::EnumNames<Tesk::Api::Ads::Mediation> {
    using M = Tesk::Api::Ads::Mediation;
    static constexpr std::array<Tesk::EnumMember<M>, 3> Members{{{M::admob, "admob"}, {M::ironSource, "ironSource"},
                                                                  {M::appLovin, "appLovin"}}};
};
