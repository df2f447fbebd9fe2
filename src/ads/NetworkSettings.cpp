/*
 * Matches a settings object field by field against a list of registered names and kinds, then
 * writes each value into the member registered for it. Shared fills that list with the members
 * common to the networks and Read walks the JSON against it, so registration must come before
 * reading. Platform picks one of the two ids kept for a unit.
 */
#include "ads/NetworkSettings.h"

#include <fmt/format.h>

#include "engine/Resources.h"
#include "tesk/TeskConfig.h"

namespace Tesk::Api::Ads {

// Members the JSON leaves out keep the values they had. Fields are set one by one as they are met,
// so when a later one throws, the earlier ones have already been written.
void FieldReader::Read(const nlohmann::ordered_json& json, const std::string& file, const char* typeName) const {
    if (!json.is_object()) throw engine::ResourceError(fmt::format("{}: expected an object of {} fields", file, typeName));
    for (const auto& [key, value] : json.items()) {
        auto field = std::find_if(fields.begin(), fields.end(), [&key](const Field& f) { return key == f.name; });
        if (field == fields.end()) throw engine::ResourceError(fmt::format("{}: \"{}\" is no field of {}", file, key, typeName));
        // Nothing is converted: for a Whole field 30 fits, while 30.0 and "30" are refused, and
        // null fits no kind.
        const bool fits = field->kind == Kind::Bool ? value.is_boolean()
                          : field->kind == Kind::Text ? value.is_string()
                                                      : value.is_number_integer();
        if (!fits)
            throw engine::ResourceError(fmt::format("{}: field \"{}\": expected {}", file, key,
                                                    field->kind == Kind::Bool ? "true or false"
                                                    : field->kind == Kind::Text ? "a text"
                                                                                : "a whole number"));
        field->set(value);
    }
}

std::string NetworkSettings::Platform(const std::string& android, const std::string& ios) { return TeskConfig::isAndroid ? android : ios; }

// Only registers. Each entry refers to a member of this object, so the object must stay in place
// until Read is done.
void NetworkSettings::Shared(FieldReader& r) {
    r.Text("TestDevice_android", TestDevice_android);
    r.Text("TestDevice_iOS", TestDevice_iOS);
    r.Bool("useAOAAd", useAOAAd);
    r.Text("aoaTierId_Android", aoaTierId_Android);
    r.Text("aoaTierId_iOS", aoaTierId_iOS);
    r.Bool("aoaOpenEnable", aoaOpenEnable);
    r.Bool("aoaOpenFirstInstallEnable", aoaOpenFirstInstallEnable);
    r.Bool("aoaResumeEnable", aoaResumeEnable);
    r.Bool("useBannerAd", useBannerAd);
    r.Text("bannerID_android", bannerID_android);
    r.Text("bannerID_iOS", bannerID_iOS);
    // Names are compared exactly, case included: the asset key has a capital B, the member has
    // not.
    r.Whole("BannerSize", bannerSize);
    r.Bool("showBannerOnBottom", showBannerOnBottom);
    r.Bool("useMRecAd", useMRecAd);
    r.Text("mrecID_android", mrecID_android);
    r.Text("mrecID_iOS", mrecID_iOS);
    r.Bool("useInterstitialAd", useInterstitialAd);
    r.Text("interstitialID_android", interstitialID_android);
    r.Text("interstitialID_iOS", interstitialID_iOS);
    r.Bool("interResumeEnable", interResumeEnable);
    r.Whole("interCapping", interCapping);
    r.Whole("interAfterRewardCapping", interAfterRewardCapping);
    r.Bool("useRewardVideoAd", useRewardVideoAd);
    r.Text("rewardID_android", rewardID_android);
    r.Text("rewardID_iOS", rewardID_iOS);
}

}  // namespace Tesk::Api::Ads
