#pragma once
// Ad formats and the mediation networks, as the ads policy and analytics name them.
#include <string_view>

namespace Tesk::Api::Ads {

enum class AdSlotFormat { None = 0, AOA = 1, Banner = 2, Inter = 3, Reward = 4, RewardInter = 5, MRec = 6, Native = 7 };
enum class Mediation { admob = 1, ironSource = 2, appLovin = 3 };

std::string_view NameOf(AdSlotFormat format);        // as declared: "AOA", "RewardInter", "MRec"
std::string_view LowerNameOf(AdSlotFormat format);   // "aoa", "rewardinter", "mrec"
std::string_view UpperNameOf(AdSlotFormat format);   // "AOA", "REWARDINTER", "MREC"
std::string_view NameOf(Mediation mediation);        // "admob", "ironSource", "appLovin"

}  // namespace Tesk::Api::Ads
