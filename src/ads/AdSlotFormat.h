#pragma once
// Ad formats, and the names of formats and networks as the ads policy and analytics write them.
#include <string_view>

#include "ads/Mediation.h"

namespace Tesk::Api::Ads {

enum class AdSlotFormat { None = 0, AOA = 1, Banner = 2, Inter = 3, Reward = 4, RewardInter = 5, MRec = 6, Native = 7 };

std::string_view NameOf(AdSlotFormat format);        // as declared: "AOA", "RewardInter", "MRec"
std::string_view LowerNameOf(AdSlotFormat format);   // "aoa", "rewardinter", "mrec"
std::string_view UpperNameOf(AdSlotFormat format);   // "AOA", "REWARDINTER", "MREC"
std::string_view NameOf(Mediation mediation);        // "admob", "ironSource", "appLovin"

}  // namespace Tesk::Api::Ads
