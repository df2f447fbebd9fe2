/*
 * Turns ad requests from the game into calls on two adapters, AdMob and MAX, and turns the
 * adapters' events back into tracking calls, timestamps and further loads. Start creates the
 * adapters in order: AdMob after the remote wait, MAX after consent, then the automatic requests.
 * A full-screen show opens a phase with OnShowAdStart, hands completion closures to the chosen
 * adapter and ends through OnShowAdFinished, which clears isAdShowing after a delay. Interstitial
 * capping and the resume check depend on state those closures and events leave behind: the
 * last-show times, the pause time and the flag for pauses inside the app. Closures that can
 * outlive the policy test the lifetime token before they touch it.
 */
#include "ads/AdsPolicy.h"

#include <fmt/format.h>

#include <chrono>

#include "ads/AdmobSettings.h"
#include "ads/AdsManager.h"
#include "ads/ISSettings.h"
#include "ads/MaxSettings.h"
#include "analytics/Tracking.h"
#include "app/UserData.h"
#include "app/overlays/LoadingMask.h"
#include "app/overlays/NoticeText.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AdNetworks.h"
#include "tesk/Excutor.h"
#include "tesk/DateTime.h"
#include "tesk/TeskConfig.h"
#include "tesk/Yielder.h"
#include "tesk/remote/RemoteConfig.h"

using Tesk::Api::Ads::AdmobMediation;
using Tesk::Api::Ads::AdmobSettings;
using Tesk::Api::Ads::ISSettings;
using Tesk::Api::Ads::MaxMediation;
using Tesk::Api::Ads::MaxSettings;
using Tesk::Api::Ads::MediationAdapter;
using Tesk::Api::Ads::NetworkSettings;

namespace {

// Stamps and compares lastInterShowAtTime and lastRewardShowAtTime. Both sides of a capping test
// must come from this clock, since WallSeconds counts from a different origin.
float GameClock() { return static_cast<float>(engine::Time::time()); }

double WallSeconds() {
    // Date-time as seconds, as the resume capping compares it; through the run's wall clock, so a
    // replay sees the time away its recording saw.
    const auto now = Tesk::DateTime::UtcNow();
    // The cast applies to the tick difference before the division, so fractions survive: half of
    // TicksPerSecond gives 0.5, where integer division would give 0.
    return static_cast<double>(now.Ticks() - Tesk::DateTime::UnixEpochTicks) / Tesk::TimeSpan::TicksPerSecond;
}

Tracking* Track() { return Tracking::Instance(); }

}  // namespace

// The log flag goes into the AdMob settings here because InitializeMediation reads EnableLog from
// them when it creates the adapter.
AdsPolicy::AdsPolicy(services::AdNetworks& n) : networks(n) {
    if (auto* admobSettings = AdmobSettings::Instance()) admobSettings->EnableLog = TeskConfig::LogEnable;
    // Without a RemoteConfig instance no key is registered here, so unless RegisterRemoteKeys is
    // called separately, Start runs out its full RemoteWait and goes on with the local settings.
    if (auto* config = Tesk::RemoteConfig::Instance()) RegisterRemoteKeys(*config);
}

// Token 0 means no mask is held. A policy destroyed during an ad phase or a resume check has to
// give its tokens back here, because the scheduled closures that would release them stop at their
// lifetime test.
AdsPolicy::~AdsPolicy() {
    if (maskToken > 0 && Tesk::LoadingMask::Initialized()) Tesk::LoadingMask::Instance()->Release(maskToken);
    if (resumeMaskToken > 0 && Tesk::LoadingMask::Initialized()) Tesk::LoadingMask::Instance()->Release(resumeMaskToken);
    // Unsubscribe: the adapters go with the policy, AdMob first.
    if (admob) admob->events = {};
    if (max) max->events = {};
}

void AdsPolicy::Say(const std::string& line) const { engine::Log::Debug("[Ads] " + line); }

// ---- remote configuration ----------------------------------------------------------------

template <class T>
void AdsPolicy::Fetch(Tesk::RemoteConfig& config, const char* key, T defaultValue, std::function<void(T)> apply) {
    // Counted before the read is issued, so an answer delivered at once still finds its own key
    // counted. If each read answers at once, the counter goes 0, 1, 0 per key and the completion
    // line is logged for each of them.
    ++remoteFetchRemaining;
    config.AddDefault(key, defaultValue);
    // The answer may arrive after the policy is gone. The weak pointer expires together with
    // lifetime, and the closure then returns before it uses this or the captured apply.
    std::weak_ptr<int> alive = lifetime;
    auto answer = [this, alive, apply = std::move(apply)](T value) {
        if (!alive.lock()) return;
        apply(value);
        if (--remoteFetchRemaining <= 0) engine::Log::Debug("[Ads.Remote] Fetch all config completed.");
    };
    // The branch is picked at compile time, so the closure's parameter type matches the typed
    // read. A type other than bool or std::string ends in GetLongAsync, which is why numeric keys
    // are fetched as int64_t.
    if constexpr (std::is_same_v<T, bool>) config.GetBoolAsync(key, answer);
    else if constexpr (std::is_same_v<T, std::string>) config.GetStringAsync(key, answer);
    else config.GetLongAsync(key, answer);
}

// The value a setting holds now serves as the default of its key, so a key without a remote value
// leaves the setting as it was. Answers write straight into the settings objects and the policy's
// fields, possibly long after this method has returned.
void AdsPolicy::RegisterRemoteKeys(Tesk::RemoteConfig& config) {
    auto* admobSettings = AdmobSettings::Instance();
    Fetch<bool>(config, "admob_UMP_enable", admobSettings ? admobSettings->EnableUMP : true, [this](bool v) {
        // The first answer decides. Start sets the same flag when its wait ends, so an answer
        // arriving after 5 s cannot change EnableUMP once the consent path has been chosen.
        if (AdsRemoteConfigFetched) return;
        if (auto* a = AdmobSettings::Instance()) a->EnableUMP = v;
        AdsRemoteConfigFetched = true;
    });
    Fetch<std::string>(config, "ad_test_devices_android", admobSettings ? admobSettings->TestDevice_android : "", [](std::string v) {
        if (auto* a = AdmobSettings::Instance()) a->TestDevice_android = v;
    });
    Fetch<std::string>(config, "ad_test_devices_ios", admobSettings ? admobSettings->TestDevice_iOS : "", [](std::string v) {
        if (auto* a = AdmobSettings::Instance()) a->TestDevice_iOS = v;
    });
    // The three resume values are read afresh at each return from the background, so a late answer
    // takes effect from the next return on.
    Fetch<bool>(config, "ad_resume_enable", adsResumeEnable, [this](bool v) { adsResumeEnable = v; });
    Fetch<int64_t>(config, "ad_resume_from_played_times", adsResumeFromPlayedTime, [this](int64_t v) { adsResumeFromPlayedTime = v; });
    Fetch<int64_t>(config, "ad_resume_capping", adsResumeCapping, [this](int64_t v) { adsResumeCapping = v; });

    // Several networks may serve the same format, and then one key is read once per network, each
    // answer going into that network's own settings. The AdMob entry comes first, so its defaults
    // are handed to AddDefault before those of the others.
    NetworkSettings* assets[] = {admobSettings, ISSettings::Instance(), MaxSettings::Instance()};
    for (NetworkSettings* asset : assets) {
        if (!asset) continue;
        if (asset->UseAOAAd()) {
            Fetch<bool>(config, "ad_aoa_openapp_first_install", asset->AoaOpenFirstInstallEnable(),
                        [asset](bool v) { asset->SetAoaOpenFirstInstallEnable(v); });
            Fetch<bool>(config, "ad_aoa_openapp", asset->AoaOpenEnable(), [asset](bool v) { asset->SetAoaOpenEnable(v); });
            Fetch<bool>(config, "ad_aoa_resume", asset->AoaResumeEnable(), [asset](bool v) { asset->SetAoaResumeEnable(v); });
        }
        // Only for a network that serves banners: an unused one (ironSource, whose id is the
        // fixed "Banner") would otherwise register false first and win the key for everyone, and
        // its false answer would destroy the banner another network shows.
        if (asset->UseBannerAd()) {
            Fetch<bool>(config, "use_banner", asset->UseBannerAd(), [asset](bool v) {
                asset->SetUseBannerAd(v);
                if (!v && AdsManager::Initialized()) AdsManager::Instance()->DestroyBanner();
            });
        }
        // The collapsible keys exist for AdMob alone. A null admobSettings cannot match here,
        // because null entries were skipped at the top of the loop.
        if (asset == admobSettings && asset->UseBannerAd()) {
            auto* a = admobSettings;
            Fetch<bool>(config, "banner_collapsible_enable", a->UseBannerCollapsible(), [a](bool v) { a->SetUseBannerCollapsible(v); });
            Fetch<bool>(config, "banner_collapsible_fallback_enable", a->CollapsibleFallbackEnable,
                        [a](bool v) { a->CollapsibleFallbackEnable = v; });
            Fetch<bool>(config, "banner_collapsible_auto_refresh", a->CollapsibleAutoRefresh, [this, a](bool v) {
                a->CollapsibleAutoRefresh = v;
                if (admob) admob->SetCollapsibleBannerAutoRefresh(v);
                // The reload interval is requested once the auto-refresh answer is in, through a
                // fresh Instance lookup, as the config reference may no longer be valid by then.
                // Fetch raises the counter inside apply, before the outer answer lowers it: with
                // one key open it goes 1, 2, 1, so completion is not reported early.
                if (auto* later = Tesk::RemoteConfig::Instance())
                    Fetch<int64_t>(*later, "banner_collapsible_reload_interval", a->CollapsibleReloadInterval,
                               [a](int64_t seconds) { a->CollapsibleReloadInterval = seconds; });
            });
        }
        if (asset == admobSettings) {
            auto* a = admobSettings;
            Fetch<int64_t>(config, "ad_inter_from_played_times", a->InterFromPlayTimes,
                           [a](int64_t v) { a->InterFromPlayTimes = static_cast<uint32_t>(v); });
        }
        if (asset->UseInterstitialAd()) {
            Fetch<bool>(config, "use_interstitial", asset->UseInterstitialAd(), [asset](bool v) { asset->SetUseInterstitialAd(v); });
            Fetch<bool>(config, "ad_inter_resume", asset->InterResumeEnable(), [asset](bool v) { asset->SetInterResumeEnable(v); });
            Fetch<int64_t>(config, "ad_inter_capping", asset->InterCapping(), [asset](int64_t v) { asset->SetInterCapping(v); });
            Fetch<int64_t>(config, "ad_inter_after_reward_capping", asset->InterAfterRewardCapping(),
                           [asset](int64_t v) { asset->SetInterAfterRewardCapping(v); });
        }
    }
}

// ---- start-up ----------------------------------------------------------------------------

engine::Routine AdsPolicy::Start() {
    // Polls in steps of 0.1 s. An answer at 1.23 s is noticed at the next poll, around 1.3 s, and
    // with no answer the loop ends at about 5 s.
    const float since = GameClock();
    while (!AdsRemoteConfigFetched && GameClock() - since < RemoteWait) co_await Tesk::Yielder::Wait(0.1f);
    AdsRemoteConfigFetched = true;
    InitializeMediation();
    auto* admobSettings = AdmobSettings::Instance();
    // This wait has no time limit, and everything after it waits too. Until consent is saved, MAX
    // does not exist and no slot has been told to request by itself, AdMob's slots included.
    // Without an AdMob adapter or with EnableUMP off, the wait is skipped.
    if (admobSettings && admob && admobSettings->EnableUMP) {
        // Until consent is saved; a refusal or a consent update error leaves MAX unstarted too.
        while (!Tesk::UserData::GDPRConsentRequested()) co_await Tesk::Yielder::WaitRealtime(0.1f);
    }
    if (auto* maxSettings = MaxSettings::Instance()) {
        // The order matters: the adapter is created, its events are connected, then it is started.
        // Starting first could lose events raised during start-up.
        max = std::make_unique<MaxMediation>(*maxSettings, networks.Max());
        InitializeSide(*max, maxSettings);
        max->Start();
    }
    // Has to come after both adapters are created, because it skips a null adapter silently and is
    // not run again.
    SetUpAutoRequests();
}

// The routine keeps using this policy across its waits, so the policy has to live as long as the
// owner runs it.
void AdsPolicy::Begin(engine::Component& owner) { owner.StartRoutine(Start()); }

// Runs once: a direct call made earlier turns the one in Start into a no-op. The flag is set even
// when there are no AdMob settings, so MediationStarted tells that the remote wait is over, not
// that an adapter exists.
void AdsPolicy::InitializeMediation() {
    if (started) return;
    started = true;
    auto* admobSettings = AdmobSettings::Instance();
    const bool log = admobSettings && admobSettings->EnableLog;
    Say(fmt::format("Initializing... log={}", log));
    if (!admobSettings) return;
    // The adapter must be stored in admob before InitializeSide, since Subscribe compares
    // addresses with that member to decide whether interstitial clicks are tracked.
    admob = std::make_unique<AdmobMediation>(*admobSettings, networks.Admob(), networks.Consent());
    InitializeSide(*admob, admobSettings);
    admob->SetLogEnable(log);
    admob->Start();
}

void AdsPolicy::InitializeSide(MediationAdapter& adapter, const NetworkSettings* settings) {
    if (!settings) return;
    // Placing both stamps 100 s in the past lets a first interstitial through early. At game time
    // 5 the distance is 105 s: a capping of 60 passes, while a capping of 120 holds until time 20.
    if (settings->UseInterstitialAd()) lastRewardShowAtTime = lastInterShowAtTime = -100.0f;
    Subscribe(adapter);
}

// Each handler is assigned, so subscribing again replaces the earlier one. Most capture this,
// which is why the destructor clears the events. Placements are read when the event fires, not
// when the ad was requested, so an event is credited to the latest placement set by then.
void AdsPolicy::Subscribe(MediationAdapter& adapter) {
    auto& e = adapter.events;
    e.onAdPaid = [this](services::AdRevenue r, AdSlotFormat f, std::string p) { OnAdPaid(r, f, p); };
    e.onBannerChanged = [](Mediation m, float height) {
        if (AdsManager::Initialized()) AdsManager::Instance()->BannerHeightChanged(m, height);
    };
    e.onBannerDisplayed = [this](Mediation m) { Track()->LogAdBannerDisplayed(currentBannerPlacement, m); };
    e.onBannerNewRequest = [this](Mediation m, std::string p) { LoadBannerMediation(m, p); };
    // A click usually sends the player out of the app. The mark makes CheckShowAdResume treat the
    // coming return as part of the ad and show nothing for it.
    e.onAdClicked = [] { AdsManager::SetPauseInsideApp(true); };
    e.onAdFailedToLoad = [](AdSlotFormat f, std::string err) { Track()->LogAdFailedToLoad(f, err); };
    e.onAdFailedToShow = [this](AdSlotFormat f, std::string err) {
        // Banners run beside full-screen ads and keep their own placement; using currentPlacement
        // for them would credit a banner failure to the last full-screen request.
        Track()->LogAdFailedToShow(f, f == AdSlotFormat::Banner ? currentBannerPlacement : currentPlacement, err);
    };
    e.onMRecDisplayed = [this](Mediation m) { Track()->LogAdMRecDisplayed(currentMRecPlacement, m); };
    e.onMRecNewRequest = [this](Mediation m, std::string p) { LoadMRecMediation(m, p); };
    e.onAOALoaded = [] { Track()->LogAdAOAAvailable(); };
    e.onAOADisplayed = [this](Mediation m) { Track()->LogAdAOADisplayed(currentPlacement, m); };
    e.onInterLoaded = [] { Track()->LogAdInterAvailable(); };
    e.onInterFailedToLoad = [this](AdSlotFormat f, std::string err) {
        Track()->LogAdFailedToLoad(f, err);
        // The result is dropped, so the call counts for what the adapter does while answering. The
        // handler is connected on both adapters, so a MAX failure reaches AdMob as well. The two
        // rewarded failure handlers below follow the same pattern.
        if (auto* a = AdmobSettings::Instance(); a && a->UseInterstitialAd() && admob) admob->HasInterstitial();
    };
    e.onInterDisplayed = [this](Mediation m) {
        Track()->LogAdInterDisplayed(currentPlacement, m);
        // Stamped when the ad appears and again when it closes, by the closure in
        // ShowInterstitial, so the capping ends up measured from the close.
        lastInterShowAtTime = GameClock();
    };
    if (&adapter == admob.get()) e.onInterClicked = [this] { Track()->LogAdInterClicked(currentPlacement); };
    e.onInterNewRequest = [this](Mediation m, std::string p) { LoadInterMediation(m, p); };
    e.onRewardVideoLoaded = [] {
        if (AdsManager::Initialized()) AdsManager::Instance()->RewardVideoAvailable();
        Track()->LogAdRewardVideoAvailable();
    };
    e.onRewardVideoFailedToLoad = [this](AdSlotFormat f, std::string err) {
        Track()->LogAdFailedToLoad(f, err);
        if (auto* a = AdmobSettings::Instance(); a && a->UseRewardedVideoAd() && admob) admob->HasRewardVideo();
    };
    e.onRewardVideoDisplayed = [this](Mediation m) {
        // Feeds the after-reward capping of interstitials. Rewarded interstitials write the same
        // stamp, so both kinds hold interstitials back.
        lastRewardShowAtTime = GameClock();
        Track()->LogAdRewardVideoDisplayed(currentPlacement, m);
    };
    e.onRewardVideoNewRequest = [this](Mediation m, std::string p) { LoadRewardVideoMediation(m, p); };
    e.onRewardInterLoaded = [this] {
        onRewardInterAvailable.Invoke();
        Track()->LogAdRewardInterAvailable();
    };
    e.onRewardInterFailedToLoad = [this](AdSlotFormat f, std::string err) {
        Track()->LogAdFailedToLoad(f, err);
        if (auto* a = AdmobSettings::Instance(); a && a->UseRewardedInterstitialAd() && admob) admob->HasRewardInterstitial();
    };
    e.onRewardInterDisplayed = [this](Mediation m) {
        lastRewardShowAtTime = GameClock();
        Track()->LogAdRewardInterDisplayed(currentPlacement, m);
    };
}

// Decides per format who starts the loads. If AdMob does not serve it, MAX requests by itself; if
// AdMob serves it alone, AdMob does. If they share it, interstitials and rewarded videos take
// turns through the Load methods, started by one call here.
void AdsPolicy::SetUpAutoRequests() {
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    auto* is = ISSettings::Instance();
    const bool admobBanner = a && a->UseBannerAd(), maxBanner = m && m->UseBannerAd(), isBanner = is && is->UseBannerAd();
    if (!admobBanner) {
        if (max) max->SetBannerAutoRequest(true);
    } else if (!a->CollapsibleFallbackEnable || !(isBanner || maxBanner)) {
        // AdMob also keeps automatic banner requests beside another banner network when the
        // collapsible fallback is off. With the fallback on and another network present, neither
        // adapter gets the flag, and new banner requests go through LoadBannerMediation.
        if (admob) admob->SetBannerAutoRequest(true);
    }
    const bool admobMRec = a && a->UseMRecAd(), otherMRec = (m && m->UseMRecAd()) || (is && is->UseMRecAd());
    if (!admobMRec) {
        if (max) max->SetMRecAutoRequest(true);
    } else if (!otherMRec && admob) {
        admob->SetMRecAutoRequest(true);
    }
    const bool admobInter = a && a->UseInterstitialAd(), maxInter = m && m->UseInterstitialAd(), isInter = is && is->UseInterstitialAd();
    if (!admobInter) {
        if (max) max->SetInterAutoRequest(true);
    } else if (isInter || maxInter) {
        // Naming AdMob as the last network gives MAX the first turn. Both automatic flags stay off
        // here, since an adapter requesting by itself would bypass the alternation.
        LoadInterMediation(Mediation::admob, "");
    } else if (admob) {
        admob->SetInterAutoRequest(true);
    }
    const bool admobReward = a && a->UseRewardedVideoAd(), maxReward = m && m->UseRewardedVideoAd(),
               isReward = is && is->UseRewardedVideoAd();
    if (!admobReward) {
        if (max) max->SetRewardVideoAutoRequest(true);
    } else if (isReward || maxReward) {
        LoadRewardVideoMediation(Mediation::admob, "");
    } else if (admob) {
        admob->SetRewardVideoAutoRequest(true);
    }
}

// Reaches the adapters that exist at the time of the call. An AdMob adapter created later takes
// its flag from EnableLog instead.
void AdsPolicy::SetLogEnable(bool enable) {
    if (admob) admob->SetLogEnable(enable);
    if (max) max->SetLogEnable(enable);
}

// ---- routing -----------------------------------------------------------------------------

void AdsPolicy::LoadInterMediation(Mediation last, const std::string&) {
    Say(fmt::format("LoadInterMediation triggered,  last mediation={}", Tesk::Api::Ads::NameOf(last)));
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    // The turn passes to the network that did not go last: after MAX comes AdMob, after AdMob
    // comes MAX. If MAX went last and AdMob cannot serve, the second branch asks MAX again, so a
    // lone MAX keeps loading.
    if (last != Mediation::admob && a && a->UseInterstitialAd() && admob) {
        Say("LoadInterMediation triggered,  next mediation=admob");
        admob->RequestInterstitial();
    } else if (m && m->UseInterstitialAd() && max) {
        Say("LoadInterMediation triggered,  next mediation=appLovin");
        max->RequestInterstitial();
    }
}

void AdsPolicy::LoadRewardVideoMediation(Mediation last, const std::string&) {
    Say(fmt::format("LoadRewardVideoMediation triggered,  last mediation={}", Tesk::Api::Ads::NameOf(last)));
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    // Takes turns as interstitials do, but by the rewarded-video switches, so one format can
    // alternate while the other stays with a single network.
    if (last != Mediation::admob && a && a->UseRewardedVideoAd() && admob) {
        Say("LoadRewardVideoMediation triggered,  next mediation=admob");
        admob->RequestRewardVideo();
    } else if (m && m->UseRewardedVideoAd() && max) {
        Say("LoadRewardVideoMediation triggered,  next mediation=appLovin");
        max->RequestRewardVideo();
    }
}

// The network argument tells who asks. A collapsible AdMob banner comes first unless AdMob itself
// asks with the fallback enabled; then MAX is tried, and after it a plain AdMob banner. ShowBanner
// passes appLovin, so a request from the game starts with the collapsible one.
void AdsPolicy::LoadBannerMediation(Mediation network, const std::string& placement) {
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    if (a && a->UseBannerCollapsible() && !(network == Mediation::admob && a->CollapsibleFallbackEnable)) {
        if (admob) admob->ShowBanner(placement, true);
    } else if (m && m->UseBannerAd() && max) {
        max->ShowBanner(placement);
    } else if (a && a->UseBannerAd() && admob) {
        admob->ShowBanner(placement);
    }
}

// AdMob hands over to MAX, and MAX hands over to AdMob. When AdMob asks and MAX cannot serve,
// AdMob is asked again. This path carries no centre or size, unlike a direct ShowMRec.
void AdsPolicy::LoadMRecMediation(Mediation network, const std::string& placement) {
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    if (network == Mediation::admob && m && m->UseMRecAd() && max) max->ShowMRec(placement);
    else if (a && a->UseMRecAd() && admob) admob->ShowMRec(placement);
}

// The centre and size reach AdMob alone; MAX gets just the placement. The settings choose the
// network: if MAX serves the format but has not been created yet, nothing is shown and AdMob is
// not tried instead.
void AdsPolicy::ShowMRec(const std::string& placement, engine::Vector2 centerPos, std::optional<engine::Vector2> size) {
    currentMRecPlacement = placement;
    Say(fmt::format("Show MREC egilible at center={0}px, {1}px", fmt::format("({}, {})", centerPos.x, centerPos.y),
                    size ? fmt::format("({}, {})", size->x, size->y) : std::string("MREC")));
    auto* a = AdmobSettings::Instance();
    auto* m = MaxSettings::Instance();
    if (m && m->UseMRecAd()) {
        if (max) max->ShowMRec(placement);
    } else if (a && a->UseMRecAd() && admob) {
        admob->ShowMRec(placement, centerPos, size);
    }
}

// Both networks are told, because LoadMRecMediation may have moved the rectangle from one to the
// other. Adapters whose SDK has not finished initializing are skipped.
void AdsPolicy::HideMRec() {
    if (max && max->sdkInitCompleted) max->HideMRec();
    if (auto* a = AdmobSettings::Instance(); a && a->UseMRecAd() && admob && admob->sdkInitCompleted) admob->HideMRec();
}

void AdsPolicy::DestroyMRec() {
    Say("DestroyMRec triggered.");
    if (max && max->sdkInitCompleted) max->DestroyMRec();
    if (auto* a = AdmobSettings::Instance(); a && a->UseMRecAd() && admob && admob->sdkInitCompleted) admob->DestroyMRec();
}

// ---- the ad phase ------------------------------------------------------------------------

void AdsPolicy::OnShowAdStart() {
    isAdShowing = true;
    ++phase;
    if (auto* mask = Tesk::LoadingMask::Instance()) {
        // A new phase can begin while the previous one still waits for its delayed end and holds a
        // token. Giving that token back first keeps the policy at one, as maskToken can remember
        // no more.
        if (maskToken > 0) mask->Release(maskToken);
        maskToken = mask->Acquire("ADS");
    }
    engine::Log::Debug("[AdsManager]: OnShowAdStart placement=" + currentPlacement);
}

// The phase ends PhaseEndDelay after this call, not at once. Until then isAdShowing stays true, so
// ShowAOA refuses and a return from the background schedules no resume ad.
void AdsPolicy::OnShowAdFinished() {
    std::weak_ptr<int> alive = lifetime;
    Tesk::Excutor::Schedule(std::function<void()>([this, alive] {
                                // A rewarded ad may report both success and close, and each
                                // schedules an end. The one that runs second finds isAdShowing
                                // false and leaves the mask alone.
                                if (!alive.lock() || !isAdShowing) return;
                                isAdShowing = false;
                                if (maskToken > 0 && Tesk::LoadingMask::Initialized()) Tesk::LoadingMask::Instance()->Release(maskToken);
                                maskToken = 0;
                                engine::Log::Debug("[AdsManager]: OnShowAdFinished placement=" + currentPlacement);
                            }),
                            PhaseEndDelay);
}

// ---- app-open ----------------------------------------------------------------------------

bool AdsPolicy::HasAOA() {
    // The MAX settings decide who is asked, not which network has an ad ready. If MAX serves
    // app-open ads but has none loaded, the answer is false even when AdMob has one. ShowAOA
    // repeats the same test and has to stay in step with it.
    auto* m = MaxSettings::Instance();
    if (m && m->UseAOAAd()) return max && max->HasAOA();
    return admob && admob->HasAOA();
}

// One network's switch is enough, and it need not be the network HasAOA picks. The three methods
// below combine their switches the same way.
bool AdsPolicy::AOAResumeEnable() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    return (m && m->AoaResumeEnable()) || (a && a->AoaResumeEnable());
}
bool AdsPolicy::AoaOpenFirstInstallEnable() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    return (m && m->AoaOpenFirstInstallEnable()) || (a && a->AoaOpenFirstInstallEnable());
}
bool AdsPolicy::AoaOpenEnable() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    return (m && m->AoaOpenEnable()) || (a && a->AoaOpenEnable());
}
bool AdsPolicy::InterResumeEnable() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    return (a && a->InterResumeEnable()) || (m && m->InterResumeEnable());
}

// Tells that an ad phase is open while MAX or AdMob is set to serve app-open ads. The phase does
// not record its format, so an interstitial on screen counts as well.
bool AdsPolicy::IsAOAShowing() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    return isAdShowing && ((m && m->UseAOAAd()) || (a && a->UseAOAAd()));
}

// The phase end is scheduled before the ads are destroyed, so the mask comes off without relying
// on a completion from the adapter.
void AdsPolicy::DestroyAOA() {
    if (IsAOAShowing()) OnShowAdFinished();
    if (auto* m = MaxSettings::Instance(); m && m->UseAOAAd() && max) max->DestroyAOA();
    if (auto* a = AdmobSettings::Instance(); a && a->UseAOAAd() && admob) admob->DestroyAOA();
}

void AdsPolicy::ShowAOA(const std::string& placement, Action callback) {
    currentPlacement = placement;
    // A refused request still runs the callback, at once and before this method returns, so a
    // caller waiting to go on is not left hanging. currentPlacement has already changed by then.
    if (isAdShowing || !HasAOA()) {
        if (callback) callback();
        return;
    }
    OnShowAdStart();
    // A banner at the top is taken away for the duration of the ad and requested again after the
    // caller's callback. The new closure captures the old callback by copy; a reference would make
    // it call itself. The banner returns with an empty placement.
    if (!IsBannerOnBottom()) {
        HideBanner();
        callback = [this, callback] {
            if (callback) callback();
            ShowBanner("");
        };
    }
    // The end of the phase is delayed, so the callback runs while isAdShowing is still true. An
    // app-open ad requested from inside it would be refused.
    Action completion = [this, callback] {
        OnShowAdFinished();
        if (callback) callback();
    };
    // Only to the network HasAOA chose: handed to both, an adapter without a ready ad would run
    // the completion at once and the other again when its ad closes.
    auto* m = MaxSettings::Instance();
    if (m && m->UseAOAAd()) {
        if (max) max->ShowAOA(placement, completion);
    } else if (admob) {
        admob->ShowAOA(placement, completion);
    }
}

// ---- banner ------------------------------------------------------------------------------

void AdsPolicy::ShowBanner(const std::string& placement) {
    currentBannerPlacement = placement;
    Say("ShowBanner Triggered");
    LoadBannerMediation(Mediation::appLovin, placement);
}

// The banner may have moved between networks through the fallback, so both are told, whatever the
// current settings say.
void AdsPolicy::HideBanner() {
    if (max && max->sdkInitCompleted) max->HideBanner();
    if (admob && admob->sdkInitCompleted) admob->HideBanner();
}

void AdsPolicy::DestroyBanner() {
    Say("DestroyBanner triggered.");
    if (max && max->sdkInitCompleted) max->DestroyBanner();
    if (admob && admob->sdkInitCompleted) admob->DestroyBanner();
}

// MAX is asked first, in the same order as BannerHeight, so position and height describe the same
// network. With no banner network the answer is true, which keeps ShowAOA from hiding and
// requesting a banner.
bool AdsPolicy::IsBannerOnBottom() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    if (m && m->UseBannerAd()) return m->showBannerOnBottom;
    if (a && a->UseBannerAd()) return a->showBannerOnBottom;
    return true;
}

// Gives 0 while the chosen network's adapter does not exist yet; it does not fall back to the
// other one's height.
float AdsPolicy::BannerHeight() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    if (m && m->UseBannerAd()) return max ? max->BannerHeight() : 0;
    if (a && a->UseBannerAd()) return admob ? admob->BannerHeight() : 0;
    return 0;
}

float AdsPolicy::GetBannerHeightEstimate() {
    auto* m = MaxSettings::Instance();
    auto* a = AdmobSettings::Instance();
    if (m && m->UseBannerAd()) return max ? max->BannerHeightEstimate() : 0;
    if (a && a->UseBannerAd()) return admob ? admob->BannerHeightEstimate() : 0;
    return 0;
}

// ---- interstitial ------------------------------------------------------------------------

NetworkSettings* AdsPolicy::FirstUsingInterstitials() {
    // One network supplies the capping values for all interstitials, in this order. If ironSource
    // and AdMob both serve them, ironSource's values apply even to an ad that AdMob shows.
    NetworkSettings* order[] = {ISSettings::Instance(), MaxSettings::Instance(), AdmobSettings::Instance()};
    for (auto* s : order)
        if (s && s->UseInterstitialAd()) return s;
    return nullptr;
}

// Both distances must be reached. With cappings of 30 and 15, an interstitial at 100 and a
// rewarded ad at 120, time 132 fails because 12 is below 15, and time 135 passes. With no
// interstitial network the answer is false.
bool AdsPolicy::InterCappingReady() {
    auto* s = FirstUsingInterstitials();
    if (!s) return false;
    const float now = GameClock();
    return now - lastInterShowAtTime >= static_cast<float>(s->InterCapping()) &&
           now - lastRewardShowAtTime >= static_cast<float>(s->InterAfterRewardCapping());
}

// The bound is inclusive: a setting of 3 refuses at 2 plays and allows from 3 on. Without AdMob
// settings the need is 0, so the check passes.
bool AdsPolicy::InterPlayTimesReady() {
    auto* a = AdmobSettings::Instance();
    const uint64_t needed = a ? static_cast<uint32_t>(a->InterFromPlayTimes) : 0;
    return Tesk::UserData::PlayTimes() >= needed;
}

// Uses the same conditions and order as the choice in ShowInterstitial, so a true answer means
// that one of its two ad branches can be taken.
bool AdsPolicy::HasInterstitial() {
    auto* m = MaxSettings::Instance();
    return (m && m->UseInterstitialAd() && max && max->sdkInitCompleted && max->HasInterstitial()) ||
           (admob && admob->sdkInitCompleted && admob->HasInterstitial());
}

// Runs before the decision to show, so refused requests are counted too. It reads
// currentPlacement, which ShowInterstitial must therefore set first.
void AdsPolicy::OnInterEligible() {
    Track()->LogAdInterEligible(currentPlacement);
    if (InterCappingReady()) Track()->LogAdInterPassedCappingTime(currentPlacement);
}

// forceShow skips the capping and the play count, but an ad still has to be ready. The callback
// runs on the refused path and on the path without an ad as well.
void AdsPolicy::ShowInterstitial(const std::string& placement, bool forceShow, Action callback) {
    currentPlacement = placement;
    OnInterEligible();
    if (!forceShow && !(InterCappingReady() && InterPlayTimesReady())) {
        if (callback) callback();
        return;
    }
    OnShowAdStart();
    Action completion = [this, callback] {
        if (callback) callback();
        OnShowAdFinished();
    };
    // Stamps the time after an ad was handed to a network. The path without an ad calls completion
    // directly, so a failed attempt does not start a new capping period.
    Action shown = [this, completion] {
        completion();
        lastInterShowAtTime = GameClock();
    };
    auto* m = MaxSettings::Instance();
    if (m && m->UseInterstitialAd() && max && max->sdkInitCompleted && max->HasInterstitial()) max->ShowInterstitial(placement, shown);
    else if (admob && admob->sdkInitCompleted && admob->HasInterstitial()) admob->ShowInterstitial(placement, shown);
    else completion();
}

// ---- rewarded ----------------------------------------------------------------------------

bool AdsPolicy::HasRewardVideo() {
    auto* m = MaxSettings::Instance();
    return (m && m->UseRewardedVideoAd() && max && max->sdkInitCompleted && max->HasRewardVideo()) ||
           (admob && admob->sdkInitCompleted && admob->HasRewardVideo());
}

// The quiet form: the player gets no notice when no ad is ready, and the caller learns of it
// through closed without earned.
void AdsPolicy::ShowRewardVideo(const std::string& placement, Action earned, Action closed) {
    RequestRewardVideo(placement, std::move(earned), std::move(closed), false);
}

void AdsPolicy::RequestRewardVideo(const std::string& placement, Action onSuccess, Action onClosed, bool showMsgAdNotReady) {
    currentPlacement = placement;
    Track()->LogAdRewardVideoEligible(placement);
    OnShowAdStart();
    // Also runs when no ad was ready, so even such an attempt starts the after-reward capping for
    // interstitials.
    Action close = [this, onClosed] {
        if (onClosed) onClosed();
        lastRewardShowAtTime = GameClock();
        OnShowAdFinished();
    };
    // In the editor the reward is granted at once without an adapter. The caller's onSuccess is
    // called directly, so no completed event is tracked.
    if (TeskConfig::IsEditor()) {
        if (onSuccess) onSuccess();
        close();
        return;
    }
    // The placement is captured by value because currentPlacement may belong to a later request by
    // the time the reward is granted.
    Action success = [this, onSuccess, placement] {
        if (onSuccess) onSuccess();
        OnShowAdFinished();
        Track()->LogAdRewardVideoCompleted(placement);
    };
    auto* m = MaxSettings::Instance();
    if (m && m->UseRewardedVideoAd() && max && max->sdkInitCompleted && max->HasRewardVideo()) {
        max->ShowRewardVideo(placement, success, close);
    } else if (admob && admob->sdkInitCompleted && admob->HasRewardVideo()) {
        admob->ShowRewardVideo(placement, success, close);
    } else {
        // close still has to run here: OnShowAdStart has already raised the mask and set
        // isAdShowing, and both would otherwise stay on.
        if (showMsgAdNotReady)
            if (auto* notice = NoticeText::Instance()) notice->ShowNotice(AdsManager::AdNotAvailable, false);
        close();
    }
}

bool AdsPolicy::HasRewardInterstitial() { return admob && admob->sdkInitCompleted && admob->HasRewardInterstitial(); }

// Works like RequestRewardVideo but has no editor shortcut and no MAX branch, since this format is
// served by AdMob alone.
void AdsPolicy::ShowRewardInterstitial(const std::string& placement, Action onSuccess, Action onClosed, bool showMsgAdNotReady) {
    currentPlacement = placement;
    Track()->LogAdRewardInterEligible(placement);
    OnShowAdStart();
    Action close = [this, onClosed] {
        if (onClosed) onClosed();
        lastRewardShowAtTime = GameClock();
        OnShowAdFinished();
    };
    Action success = [this, onSuccess, placement] {
        if (onSuccess) onSuccess();
        OnShowAdFinished();
        Track()->LogAdRewardInterCompleted(placement);
    };
    // This check also proves that admob is not null, which the next call depends on.
    if (HasRewardInterstitial()) {
        admob->ShowRewardInterstitial(placement, success, close);
        return;
    }
    if (showMsgAdNotReady)
        if (auto* notice = NoticeText::Instance()) notice->ShowNotice(AdsManager::AdNotAvailable, false);
    close();
}

// ---- background and return ---------------------------------------------------------------

void AdsPolicy::OnApplicationPause(bool paused) {
    if (paused) {
        lastPauseTime = WallSeconds();
        // Going to the background during an ad phase counts as part of the ad, so the flag is set
        // before the return is judged.
        if (isAdShowing) AdsManager::SetPauseInsideApp(true);
        Say(fmt::format("Pause triggered lastPauseTime={0}, PauseInsideApp={1} adsResumeEnable={2}", lastPauseTime,
                        AdsManager::PauseInsideApp(), adsResumeEnable));
        return;
    }
    if (isAdShowing || !adsResumeEnable) return;
    // The play count matters during the first install; afterwards this condition no longer holds
    // anything back. A negative remote value is raised to 0 before the unsigned cast, where -1
    // would turn into a huge number. A value of 2 blocks at 0 and 1 plays.
    if (Tesk::UserData::FirstInstall() && Tesk::UserData::PlayTimes() < static_cast<uint64_t>(std::max<int64_t>(0, adsResumeFromPlayedTime)))
        return;
    // The mask covers the short gap before the check. A second return within that gap swaps the
    // token for a new one, so the first is not lost.
    if (auto* mask = Tesk::LoadingMask::Instance()) {
        if (resumeMaskToken > 0) mask->Release(resumeMaskToken);
        resumeMaskToken = mask->Acquire("");
    }
    std::weak_ptr<int> alive = lifetime;
    Tesk::Excutor::Schedule(std::function<void()>([this, alive] {
                                if (alive.lock()) CheckShowAdResume();
                            }),
                            ResumeCheckDelay);
}

// Gives the resume mask back before any early exit, so it comes off whether or not an ad follows.
void AdsPolicy::CheckShowAdResume() {
    if (resumeMaskToken > 0 && Tesk::LoadingMask::Initialized()) Tesk::LoadingMask::Instance()->Release(resumeMaskToken);
    resumeMaskToken = 0;
    Say(fmt::format("CheckShowAdResume triggered PauseInsideApp={}", AdsManager::PauseInsideApp()));
    if (AdsManager::PauseInsideApp()) {
        // The mark excuses one return and is then used up, so the next trip to the background is
        // judged by its length again.
        AdsManager::SetPauseInsideApp(false);
        return;
    }
    // Measured when the check runs, so ResumeCheckDelay is included. Paused at 1000.0 and checked
    // at 1012.5 gives 12.5, too short for a capping of 30. If the wall clock was set back, the
    // result is negative and even a capping of 0 shows nothing.
    const double sleep = WallSeconds() - lastPauseTime;
    Say(fmt::format("Resume triggered sleep={0}, capping={1}", sleep, adsResumeCapping));
    if (sleep < static_cast<double>(adsResumeCapping)) return;
    // An app-open ad that is enabled but not ready gives way to an interstitial. That one is
    // forced, so the time away replaces the usual capping and play count.
    if (AOAResumeEnable() && HasAOA()) ShowAOA("AppResume", nullptr);
    else if (InterResumeEnable() && HasInterstitial()) ShowInterstitial("AppResume", true, nullptr);
}

// ---- revenue -----------------------------------------------------------------------------

void AdsPolicy::OnAdPaid(const services::AdRevenue& r, AdSlotFormat format, const std::string&) {
    const auto unit = std::string(Tesk::Api::Ads::LowerNameOf(format));
    // The two branches pass different units: AdMob's amount stays in micros with its own currency,
    // while the other carries r.value labelled USD. The number has to be read together with the
    // mediation argument.
    if (r.network == services::AdNetworks::AdmobName)
        Track()->LogAdImpression(Mediation::admob, "admob", unit, format, r.currency, static_cast<double>(r.valueMicros), "", "", "", 0);
    else
        Track()->LogAdImpression(Mediation::appLovin, r.adSource, unit, format, "USD", r.value, "", "", "", 0);
}

// Does nothing until Start has created the MAX adapter, which may be held up by the consent wait.
void AdsPolicy::ShowDebugger() {
    if (max) max->ShowDebugger();
}
