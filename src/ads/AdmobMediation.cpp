/*
 * Starts AdMob, after a consent round when EnableUMP is set, then builds its ad slots and adds the
 * collapsible rules to the banner. The round chains two asynchronous answers, each handled through
 * OnMain, and only consent that allows ad requests calls Start() a second time, now for the SDK.
 * EndConsentPhase() closes the round on success, error and destruction alike.
 * lastCollapsibleShownTime links the banner steps: the height handler stamps it and ShowBanner()
 * reads it.
 */
#include "ads/AdmobMediation.h"

#include <fmt/format.h>

#include "app/UserData.h"
#include "app/overlays/LoadingMask.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/SimulatedAdNetwork.h"
#include "services/UserMessagingPlatform.h"
#include "tesk/Excutor.h"
#include "tesk/TimeFreeze.h"

namespace Tesk::Api::Ads {

AdmobMediation::AdmobMediation(AdmobSettings& s, services::SimulatedAdNetwork& net, services::UserMessagingPlatform& ump)
    : MediationAdapter(Mediation::admob, "Admob", s, net), admob(s), consent(ump) {}

// An adapter destroyed in the middle of the consent round must not leave the game frozen or the
// mask up.
AdmobMediation::~AdmobMediation() { EndConsentPhase(); }

void AdmobMediation::Start() {
    if (admob.EnableUMP) {
        GatherConsent();
        return;
    }
    engine::Log::Debug(fmt::format("[Ads.Admob] SDK Initializing useTest={}", admob.UseTestAd));
    engine::Log::Debug(fmt::format("[Ads.Admob] Start Initializing: appID = {0}, useAOA={1}, useNative={2}, useBanner={3}, "
                                   "useInterstitial={4}, useRewardVideo={5}",
                                   admob.AppID(), admob.UseAOAAd(), admob.UseNativeAd(), admob.UseBannerAd(),
                                   admob.UseInterstitialAd(), admob.UseRewardedVideoAd()));
    StartSdk();
}

void AdmobMediation::GatherConsent() {
    engine::Log::Debug("[Ads.Admob] UMP initializing..");
    TimeFreeze::Freeze(TimeFreeze::Consent);
    frozen = true;
    // With no mask to hold, the token becomes -1 rather than 0, so ConsentPhase() still reports
    // the round while EndConsentPhase() knows there is nothing to release.
    if (auto* mask = LoadingMask::Instance()) maskToken = mask->Acquire("");
    else maskToken = -1;
    consent.RequestConsentInfoUpdate([this, alive = std::weak_ptr<int>(lifetime)](std::optional<std::string> error) {
        // The answer can come after the adapter is gone; `this` may be used only while the
        // lifetime token still locks.
        if (!alive.lock()) return;
        OnMain([this, error] {
            if (error) {
                engine::Log::Error("[Ads.Admob] UMP OnConsentInfoUpdated error: " + *error);
                EndConsentPhase();
                return;
            }
            consent.LoadAndShowConsentFormIfRequired([this, alive = std::weak_ptr<int>(lifetime)](std::optional<std::string> formError) {
                if (!alive.lock()) return;
                OnMain([this, formError] {
                    if (formError) {
                        engine::Log::Error("[Ads.Admob] UMP LoadAndShowConsentFormIfRequired error: " + *formError);
                    } else {
                        engine::Log::Debug("[Ads.Admob] UMP Consent has been gathered");
                        if (consent.CanRequestAds()) {
                            // The status is saved before the SDK starts. Start() then takes its
                            // second branch because EnableUMP is now false; left true, it would
                            // begin another consent round. The flag belongs to the shared settings
                            // object, so it stays off for later calls too.
                            UserData::SetGDPRConsentStatus(consent.ConsentStatus() != services::UserMessagingPlatform::Status::Required);
                            admob.EnableUMP = false;   // consent is in: start as without it
                            Start();
                        }
                    }
                    // Reached after a form error, after a refusal and after a start, so the freeze
                    // and the mask never depend on the answer.
                    EndConsentPhase();
                });
            });
        });
    });
}

// Can be called again at no cost: `frozen` and maskToken are reset here, so a second call, such as
// the destructor's, releases nothing twice.
void AdmobMediation::EndConsentPhase() {
    if (frozen) {
        TimeFreeze::Release(TimeFreeze::Consent);
        frozen = false;
    }
    // Only a positive token came from Acquire(). Initialized() is asked first, as the mask may
    // already be gone at this point.
    if (maskToken > 0)
        if (auto* mask = LoadingMask::Initialized() ? LoadingMask::Instance() : nullptr) mask->Release(maskToken);
    maskToken = 0;
}

void AdmobMediation::OnSdkStarted() {
    engine::Log::Debug("[Ads.Admob] SDK Initialized.");
    engine::Log::Debug("[Ads.Admob] Adapter: GoogleMobileAds initialized.");
    MediationAdapter::OnSdkStarted();
}

void AdmobMediation::CreateSlots() {
    const bool firstRun = UserData::FirstInstall();
    MakeAOA(firstRun);
    if (admob.UseInterstitialAd()) MakeFullScreen(interstitial, AdSlotFormat::Inter, admob.InterstitialID());
    if (admob.UseRewardedVideoAd()) MakeFullScreen(rewardVideo, AdSlotFormat::Reward, admob.RewardID());
    if (admob.UseRewardedInterstitialAd()) MakeFullScreen(rewardInter, AdSlotFormat::RewardInter, admob.RewardInterID());
    if (admob.UseBannerAd()) {
        if (admob.UseMRecAd()) engine::Log::Error("DO NOT USE BOTH BANNER + MREC At the SAME Mediation.");
        MakeBanner(admob.Size());
        banner->useCollapsible = admob.UseBannerCollapsible();
        banner->autoRefreshCollapsible = admob.CollapsibleAutoRefresh;
        // Far enough in the past for the first show to count as due: at time 0 the gap is 1000,
        // against a default interval of 30.
        lastCollapsibleShownTime = -1000;
        // The handler already on the banner is kept and called after the stamp; replacing it
        // outright would cut off its listener. A height of 0 does not stamp, so hiding the banner
        // does not restart the interval.
        auto relay = banner->onHeightChanged;
        banner->onHeightChanged = [this, relay](float height) {
            if (height > 0) lastCollapsibleShownTime = static_cast<float>(engine::Time::time());
            if (relay) relay(height);
        };
    }
    MakeMRec();
}

void AdmobMediation::ShowBanner(const std::string& placement) {
    if (!admob.UseBannerAd()) return;
    WhenReady([this, placement] {
        if (!banner) return;
        // With a stamp at 100 and an interval of 30, a show at 120 keeps the request id and one at
        // 130 draws a new one. It is worked out before Show(), inside the deferred step, so it
        // uses the time of the actual show.
        if (admob.UseBannerCollapsible())
            banner->useNewUUID = engine::Time::time() - lastCollapsibleShownTime >= static_cast<double>(admob.CollapsibleReloadInterval);
        banner->Show(placement);
    });
}

void AdmobMediation::ShowBanner(const std::string& placement, bool loadCollapsible) {
    if (loadCollapsible) ShowBanner(placement);
}

void AdmobMediation::SetCollapsibleBannerAutoRefresh(bool value) {
    if (banner) banner->autoRefreshCollapsible = value;
}

}  // namespace Tesk::Api::Ads
