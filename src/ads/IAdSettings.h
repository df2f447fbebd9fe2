#pragma once
// What the ads policy reads of each network's settings asset (AdmobSettings, MaxSettings,
// ISSettings). A Use... switch is true only when it is on and the network's unit id for that
// format is not empty; the Aoa...Enable switches are also false without UseAOAAd, and
// InterResumeEnable without UseInterstitialAd. Setters store the switch (remote configuration).
#include <cstdint>
#include <string>

namespace Tesk::Api::Ads {

class IAdSettings {
public:
    virtual ~IAdSettings() = default;

    virtual bool UseAOAAd() const = 0;
    virtual void SetUseAOAAd(bool value) = 0;
    virtual bool AoaOpenEnable() const = 0;
    virtual void SetAoaOpenEnable(bool value) = 0;
    virtual bool AoaOpenFirstInstallEnable() const = 0;
    virtual void SetAoaOpenFirstInstallEnable(bool value) = 0;
    virtual bool AoaResumeEnable() const = 0;
    virtual void SetAoaResumeEnable(bool value) = 0;
    virtual bool UseNativeAd() const = 0;
    virtual void SetUseNativeAd(bool value) = 0;
    virtual bool UseInterstitialAd() const = 0;
    virtual void SetUseInterstitialAd(bool value) = 0;
    virtual bool UseRewardedVideoAd() const = 0;
    virtual void SetUseRewardedVideoAd(bool value) = 0;
    virtual bool UseRewardedInterstitialAd() const = 0;
    virtual void SetUseRewardedInterstitialAd(bool value) = 0;
    virtual bool UseBannerAd() const = 0;
    virtual void SetUseBannerAd(bool value) = 0;
    virtual bool UseMRecAd() const = 0;
    virtual void SetUseMRecAd(bool value) = 0;
    virtual bool InterResumeEnable() const = 0;
    virtual void SetInterResumeEnable(bool value) = 0;
    virtual int64_t InterCapping() const = 0;   // seconds
    virtual void SetInterCapping(int64_t seconds) = 0;
    virtual int64_t InterAfterRewardCapping() const = 0;
    virtual void SetInterAfterRewardCapping(int64_t seconds) = 0;
    virtual std::string BannerID() const = 0;
    virtual std::string InterstitialID() const = 0;
};

}  // namespace Tesk::Api::Ads
