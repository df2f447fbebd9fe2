/*
 * Keeps the ad switches, unit ids and capping values as plain members and answers IAdSettings from
 * them. A derived class can collect the common fields in a FieldReader through Shared, add its
 * own, and then call Read to fill them. The getters work out their answer on each call: a format
 * counts as used only when its switch is on and its id for the platform is not empty, and the
 * finer switches count only while their format is used. Setters write the raw switch, so the value
 * read back may differ from the value set.
 */
#pragma once
// What the AdMob and MAX settings assets share: the switches and unit ids of every format they
// both serve, read from their JSON asset field by field (an unknown field, or a value of the
// wrong type, stops the load naming the file and the field), and IAdSettings over them. Unit ids
// follow TeskConfig::isAndroid (the desktop reads the Android ones).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/IAdSettings.h"

namespace Tesk::Api::Ads {

// These numbers are what the asset stores under "BannerSize", so renumbering them would change
// what existing assets mean.
enum class BannerSize { AdaptiveBanner = 0, SmartBanner = 1, Banner_320x50 = 2, IABBanner_468x60 = 3, Leaderboard_728x90 = 4 };

// Reads named JSON fields into members; Read throws engine::ResourceError naming file and field.
class FieldReader {
public:
    // The lambda holds a reference to the caller's member, so that member must outlive the last
    // Read. Read compares the value with Kind before it calls the lambda, so a wrong type is
    // reported with file and field and not as the JSON library's own type error.
    void Bool(const char* name, bool& field) { fields.push_back({name, [&field](const nlohmann::ordered_json& v) { field = v.get<bool>(); }, Kind::Bool}); }
    void Text(const char* name, std::string& field) { fields.push_back({name, [&field](const nlohmann::ordered_json& v) { field = v.get<std::string>(); }, Kind::Text}); }
    void Whole(const char* name, int64_t& field) { fields.push_back({name, [&field](const nlohmann::ordered_json& v) { field = v.get<int64_t>(); }, Kind::Whole}); }
    void Read(const nlohmann::ordered_json& json, const std::string& file, const char* typeName) const;

private:
    enum class Kind { Bool, Text, Whole };
    // The kind is stored beside the setter because a std::function does not reveal which JSON type
    // it expects.
    struct Field {
        // The text is not copied and must live as long as the reader, as a string literal does.
        const char* name;
        std::function<void(const nlohmann::ordered_json&)> set;
        Kind kind;
    };
    std::vector<Field> fields;
};

class NetworkSettings : public IAdSettings {
public:
    std::string TestDevice_android, TestDevice_iOS;
    bool useAOAAd = true;
    std::string aoaTierId_Android, aoaTierId_iOS;
    bool aoaOpenEnable = true, aoaOpenFirstInstallEnable = false, aoaResumeEnable = true;
    bool useBannerAd = true;
    std::string bannerID_android, bannerID_iOS;
    // Held as int64_t because FieldReader::Whole binds to that type; Size() turns it into the
    // enum.
    int64_t bannerSize = 0;   // BannerSize
    bool showBannerOnBottom = true;
    bool useMRecAd = true;
    std::string mrecID_android, mrecID_iOS;
    bool useInterstitialAd = true;
    std::string interstitialID_android, interstitialID_iOS;
    bool interResumeEnable = true;
    int64_t interCapping = 0, interAfterRewardCapping = 0;
    bool useRewardVideoAd = true;
    std::string rewardID_android, rewardID_iOS;

    // The unit ids in force ("" when the format's switch is off).
    virtual std::string AOAID() const { return useAOAAd ? Platform(aoaTierId_Android, aoaTierId_iOS) : ""; }
    virtual std::string MRecID() const { return useMRecAd ? Platform(mrecID_android, mrecID_iOS) : ""; }
    virtual std::string RewardID() const { return useRewardVideoAd ? Platform(rewardID_android, rewardID_iOS) : ""; }
    // A derived class that overrides this must override UseRewardedInterstitialAd as well, which
    // otherwise stays false whatever the id.
    virtual std::string RewardInterID() const { return ""; }
    std::string BannerID() const override { return useBannerAd ? Platform(bannerID_android, bannerID_iOS) : ""; }
    std::string InterstitialID() const override { return useInterstitialAd ? Platform(interstitialID_android, interstitialID_iOS) : ""; }
    // A stored 2 gives Banner_320x50.
    Tesk::Api::Ads::BannerSize Size() const { return static_cast<Tesk::Api::Ads::BannerSize>(bannerSize); }

    // AOAID is virtual, so an id supplied by a derived class counts here. With the switch on but
    // an empty id for the platform, the answer is false.
    bool UseAOAAd() const override { return useAOAAd && !AOAID().empty(); }
    void SetUseAOAAd(bool v) override { useAOAAd = v; }
    // While UseAOAAd() is false this reads false even with aoaOpenEnable true; the stored switch
    // is untouched and counts again once the format is in use.
    bool AoaOpenEnable() const override { return UseAOAAd() && aoaOpenEnable; }
    void SetAoaOpenEnable(bool v) override { aoaOpenEnable = v; }
    bool AoaOpenFirstInstallEnable() const override { return UseAOAAd() && aoaOpenFirstInstallEnable; }
    void SetAoaOpenFirstInstallEnable(bool v) override { aoaOpenFirstInstallEnable = v; }
    bool AoaResumeEnable() const override { return UseAOAAd() && aoaResumeEnable; }
    void SetAoaResumeEnable(bool v) override { aoaResumeEnable = v; }
    // Fixed off: the setter drops its argument, so no caller can switch this format on.
    bool UseNativeAd() const override { return false; }
    void SetUseNativeAd(bool) override {}
    bool UseInterstitialAd() const override { return useInterstitialAd && !InterstitialID().empty(); }
    void SetUseInterstitialAd(bool v) override { useInterstitialAd = v; }
    bool UseRewardedVideoAd() const override { return useRewardVideoAd && !RewardID().empty(); }
    void SetUseRewardedVideoAd(bool v) override { useRewardVideoAd = v; }
    bool UseRewardedInterstitialAd() const override { return false; }
    void SetUseRewardedInterstitialAd(bool) override {}
    bool UseBannerAd() const override { return useBannerAd && !BannerID().empty(); }
    void SetUseBannerAd(bool v) override { useBannerAd = v; }
    bool UseMRecAd() const override { return useMRecAd && !MRecID().empty(); }
    void SetUseMRecAd(bool v) override { useMRecAd = v; }
    bool InterResumeEnable() const override { return UseInterstitialAd() && interResumeEnable; }
    void SetInterResumeEnable(bool v) override { interResumeEnable = v; }
    // Unlike the switches, the capping values come back as stored, even while interstitials are
    // off.
    int64_t InterCapping() const override { return interCapping; }
    void SetInterCapping(int64_t s) override { interCapping = s; }
    int64_t InterAfterRewardCapping() const override { return interAfterRewardCapping; }
    void SetInterAfterRewardCapping(int64_t s) override { interAfterRewardCapping = s; }

protected:
    static std::string Platform(const std::string& android, const std::string& ios);
    void Shared(FieldReader& reader);   // the fields above, by their asset names
};

}  // namespace Tesk::Api::Ads
