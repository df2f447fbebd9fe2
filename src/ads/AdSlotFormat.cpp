/*
 * Maps formats and mediations to fixed spellings. The three format look-ups pick one column of a
 * single table, so the spellings of a format stay side by side; the views point at string literals
 * and never dangle.
 */
#include "ads/AdSlotFormat.h"

namespace Tesk::Api::Ads {
namespace {

struct FormatNames {
    std::string_view declared, lower, upper;
};

// A new format needs its own case here, or all three of its spellings read as None.
FormatNames NamesOf(AdSlotFormat format) {
    switch (format) {
        case AdSlotFormat::None: return {"None", "none", "NONE"};
        case AdSlotFormat::AOA: return {"AOA", "aoa", "AOA"};
        case AdSlotFormat::Banner: return {"Banner", "banner", "BANNER"};
        case AdSlotFormat::Inter: return {"Inter", "inter", "INTER"};
        case AdSlotFormat::Reward: return {"Reward", "reward", "REWARD"};
        case AdSlotFormat::RewardInter: return {"RewardInter", "rewardinter", "REWARDINTER"};
        case AdSlotFormat::MRec: return {"MRec", "mrec", "MREC"};
        case AdSlotFormat::Native: return {"Native", "native", "NATIVE"};
    }
    // Reached only by a number cast to the enum that matches no case, such as 9.
    return {"None", "none", "NONE"};
}

}  // namespace

std::string_view NameOf(AdSlotFormat format) { return NamesOf(format).declared; }
std::string_view LowerNameOf(AdSlotFormat format) { return NamesOf(format).lower; }
std::string_view UpperNameOf(AdSlotFormat format) { return NamesOf(format).upper; }

std::string_view NameOf(Mediation mediation) {
    switch (mediation) {
        case Mediation::admob: return "admob";
        case Mediation::ironSource: return "ironSource";
        case Mediation::appLovin: return "appLovin";
    }
    // A mediation without a case is written as admob.
    return "admob";
}

}  // namespace Tesk::Api::Ads
