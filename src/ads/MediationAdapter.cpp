/*
 * Carries the policy's calls to the slots of one network and the slots' callbacks back to the
 * policy. Starting the SDK leads, through two hops on the main thread, to CreateSlots and then to
 * the replay of calls that came too early. Most operations go through WhenReady and look up their
 * slot only when they run, so a slot that was not made is skipped. In the other direction Wire
 * connects each new slot to the fields of `events`, choosing by format which ones it may raise.
 */
#include "ads/MediationAdapter.h"

#include <fmt/format.h>

#include "ads/AdmobSettings.h"
#include "engine/Log.h"
#include "services/SimulatedAdNetwork.h"
#include "tesk/Excutor.h"

namespace Tesk::Api::Ads {

MediationAdapter::MediationAdapter(Mediation m, std::string s, NetworkSettings& st, services::SimulatedAdNetwork& net)
    : mediation(m), sponsor(std::move(s)), settings(st), network(net) {}

std::string MediationAdapter::Prefix() const { return fmt::format("[Ads.{}] ", sponsor); }

// The lifetime token dies with the adapter, so work that captured `this` is dropped if the adapter
// has gone by the time the executor reaches it. The test is made when the work runs, not when it
// is scheduled.
void MediationAdapter::OnMain(Action work) {
    std::weak_ptr<int> alive = lifetime;
    Excutor::Schedule(std::function<void()>([alive, work = std::move(work)] {
        if (alive.lock()) work();
    }));
}

void MediationAdapter::StartSdk() {
    // The SDK says it has started on a thread of its own.
    network.Initialize([this, alive = std::weak_ptr<int>(lifetime)] {
        if (alive.lock()) OnMain([this] { OnSdkStarted(); });
    });
}

void MediationAdapter::OnSdkStarted() {
    // A second hop, although this already runs on the main thread: the slots are made in a later
    // executor turn. Until then sdkInitCompleted stays false and calls keep queuing.
    OnMain([this] {
        CreateSlots();
        // The queue is moved out and the flag set before the replay, so a call made from inside a
        // replayed one runs at once and cannot grow the list being walked.
        auto queued = std::move(callOnAvailable);
        callOnAvailable.clear();
        sdkInitCompleted = true;
        for (auto& call : queued) call();
    });
}

// The call may run long after its caller has returned, so callers capture their arguments by
// value.
void MediationAdapter::WhenReady(Action call) {
    if (sdkInitCompleted) call();
    else callOnAvailable.push_back(std::move(call));
}

void MediationAdapter::MakeAOA(bool firstRun) {
    if (aoa || !settings.UseAOAAd()) return;
    // On a first run with app-open at start on but its first-install switch off, this is true &&
    // !(true && !false), which is false; the slot is then made only if the resume switch is on.
    const bool atOpen = settings.AoaOpenEnable() && !(firstRun && !settings.AoaOpenFirstInstallEnable());
    if (!atOpen && !settings.AoaResumeEnable()) return;
    MakeFullScreen(aoa, AdSlotFormat::AOA, settings.AOAID());
}

// Does nothing if the slot is already filled. The slot is wired before its first request, so that
// no load or failure finds its callbacks unset.
void MediationAdapter::MakeFullScreen(std::shared_ptr<FullScreenSlot>& slot, AdSlotFormat format, const std::string& id) {
    if (slot) return;
    slot = std::make_shared<FullScreenSlot>(sponsor, format, id, EnableLog(), network);
    Wire(*slot);
    if (slot->AutoRequest()) slot->Request();
}

void MediationAdapter::MakeBanner(BannerSize size) {
    if (banner || !settings.UseBannerAd()) return;
    banner = std::make_shared<BannerSlot>(sponsor, settings.BannerID(), EnableLog(), network, size, settings.showBannerOnBottom);
    Wire(*banner);
    // Wire knows only the AdSlot callbacks, so the banner's own height event is connected here.
    banner->onHeightChanged = [this](float height) {
        if (events.onBannerChanged) events.onBannerChanged(mediation, height);
    };
}

void MediationAdapter::MakeMRec() {
    if (mrec || !settings.UseMRecAd()) return;
    mrec = std::make_shared<MRecSlot>(sponsor, settings.MRecID(), EnableLog(), network);
    Wire(*mrec);
}

Mediation MediationAdapter::NewRequestNetwork(AdSlotFormat, bool) const { return mediation; }

// The callbacks hold references to the fields of `events`, not copies: a listener is looked up
// when the event fires, and an empty one is skipped. This relies on the adapter staying at one
// address, which the deleted copy operations help to keep.
void MediationAdapter::Wire(AdSlot& slot) {
    auto& e = events;
    const auto format = slot.AdType();
    auto relay = [this](const AdapterEvents::Network& event) {
        return [this, &event] {
            if (event) event(mediation);
        };
    };
    auto plain = [](const AdapterEvents::Plain& event) {
        return [&event] {
            if (event) event();
        };
    };
    auto failure = [](const AdapterEvents::Failure& event) {
        return [&event](AdSlotFormat f, std::string message) {
            if (event) event(f, std::move(message));
        };
    };
    // The network is worked out when the slot raises the event, but the listener hears of it
    // through OnMain, so its reaction cannot re-enter the slot in the middle of its own callback.
    auto request = [this, format](const AdapterEvents::Request& event) {
        return [this, format, &event](bool closeAd, std::string placement) {
            // Raised on the next frame, with the network this adapter reports as the last one.
            const Mediation last = NewRequestNetwork(format, closeAd);
            OnMain([&event, last, placement] {
                if (event) event(last, placement);
            });
        };
    };
    slot.onAdPaid = [&e](services::AdRevenue revenue, AdSlotFormat f, std::string placement) {
        if (e.onAdPaid) e.onAdPaid(std::move(revenue), f, std::move(placement));
    };
    // Set for every format first; the banner and medium-rectangle cases below clear it again.
    slot.onAdFailedToShow = failure(e.onAdFailedToShow);
    switch (format) {
        case AdSlotFormat::AOA:
            slot.onAdLoaded = plain(e.onAOALoaded);
            slot.onAdDisplayed = relay(e.onAOADisplayed);
            slot.onAdFailedToLoad = failure(e.onAdFailedToLoad);
            break;
        case AdSlotFormat::Banner:
            // AdMob reports a banner as displayed on every load, MAX on its expansion.
            if (mediation == Mediation::admob) slot.onAdLoaded = relay(e.onBannerDisplayed);
            else slot.onAdDisplayed = relay(e.onBannerDisplayed);
            slot.onAdClicked = plain(e.onAdClicked);
            slot.onAdFailedToLoad = failure(e.onAdFailedToLoad);
            slot.onAdFailedToShow = nullptr;
            slot.onNewRequest = request(e.onBannerNewRequest);
            break;
        case AdSlotFormat::MRec:
            // onAdLoaded stays unset here: MRecSlot raises onAdDisplayed itself when an ad loads
            // and is to be kept.
            slot.onAdDisplayed = relay(e.onMRecDisplayed);
            slot.onAdClicked = plain(e.onAdClicked);
            slot.onAdFailedToLoad = failure(e.onAdFailedToLoad);
            slot.onAdFailedToShow = nullptr;
            slot.onNewRequest = request(e.onMRecNewRequest);
            break;
        case AdSlotFormat::Inter:
            slot.onAdLoaded = plain(e.onInterLoaded);
            slot.onAdDisplayed = relay(e.onInterDisplayed);
            slot.onAdClicked = plain(e.onInterClicked);
            slot.onAdFailedToLoad = failure(e.onInterFailedToLoad);
            slot.onNewRequest = request(e.onInterNewRequest);
            break;
        case AdSlotFormat::Reward:
            slot.onAdLoaded = plain(e.onRewardVideoLoaded);
            slot.onAdDisplayed = relay(e.onRewardVideoDisplayed);
            slot.onAdFailedToLoad = failure(e.onRewardVideoFailedToLoad);
            slot.onNewRequest = request(e.onRewardVideoNewRequest);
            break;
        case AdSlotFormat::RewardInter:
            slot.onAdLoaded = plain(e.onRewardInterLoaded);
            slot.onAdDisplayed = relay(e.onRewardInterDisplayed);
            slot.onAdFailedToLoad = failure(e.onRewardInterFailedToLoad);
            break;
        default: break;
    }
}

// The switch is read from AdMob's settings whichever network this adapter serves; without that
// asset logging is off.
bool MediationAdapter::EnableLog() const {
    auto* admob = AdmobSettings::Instance();
    return admob && admob->EnableLog;
}

// With no app-open slot nothing is shown and the callback is not called; the other full-screen
// shows treat their callbacks the same way.
void MediationAdapter::ShowAOA(const std::string& placement, Action callback) {
    WhenReady([this, placement, callback] {
        if (aoa) aoa->Show(placement, callback);
    });
}

void MediationAdapter::DestroyAOA() {
    if (aoa) aoa->Destroy();
}

void MediationAdapter::ShowBanner(const std::string& placement) {
    // Tested before queuing, so a format not in use leaves nothing in the queue.
    if (!settings.UseBannerAd()) return;
    WhenReady([this, placement] {
        if (banner) banner->Show(placement);
    });
}

void MediationAdapter::HideBanner() {
    WhenReady([this] {
        if (banner) banner->Hide();
    });
}

void MediationAdapter::DestroyBanner() {
    WhenReady([this] {
        if (banner) banner->Destroy();
    });
}

void MediationAdapter::ShowMRec(const std::string& placement) {
    if (!settings.UseMRecAd()) return;
    WhenReady([this, placement] {
        if (!mrec) return;
        // The geometry is read when the call runs, not when it was made: if two shows are queued
        // with different centres, both use the later one. Before any geometry is given, the centre
        // is (0, 0) and the size is the standard one.
        if (mediation == Mediation::admob) mrec->Show(placement, cacheCenterPos, cacheSize);
        else mrec->Show(placement);
    });
}

void MediationAdapter::ShowMRec(const std::string& placement, engine::Vector2 centerPx, std::optional<engine::Vector2> sizePx) {
    cacheCenterPos = centerPx;
    cacheSize = sizePx;
    ShowMRec(placement);
}

void MediationAdapter::HideMRec() {
    WhenReady([this] {
        if (mrec) mrec->Hide();
    });
}

void MediationAdapter::DestroyMRec() {
    WhenReady([this] {
        if (mrec) mrec->Destroy();
    });
}

void MediationAdapter::SetMRecAutoRequest(bool value) {
    WhenReady([this, value] {
        if (mrec) mrec->SetAutoRequest(value);
    });
}

void MediationAdapter::ShowInterstitial(const std::string& placement, Action onAdClosed) {
    WhenReady([this, placement, onAdClosed] {
        if (interstitial) interstitial->Show(placement, onAdClosed);
    });
}

void MediationAdapter::ShowRewardVideo(const std::string& placement, Action success, Action onAdClosed) {
    WhenReady([this, placement, success, onAdClosed] {
        if (rewardVideo) rewardVideo->Show(placement, success, onAdClosed);
    });
}

void MediationAdapter::ShowRewardInterstitial(const std::string& placement, Action success, Action onAdClosed) {
    WhenReady([this, placement, success, onAdClosed] {
        if (rewardInter) rewardInter->Show(placement, success, onAdClosed);
    });
}

void MediationAdapter::RequestInterstitial() {
    // Logged at once, even when the request itself has to wait for the slots.
    engine::Log::Debug(Prefix() + "RequestInterstitial triggered");
    WhenReady([this] {
        if (interstitial) interstitial->Request();
    });
}

void MediationAdapter::RequestRewardVideo() {
    engine::Log::Debug(Prefix() + "RequestRewardVideo triggered");
    WhenReady([this] {
        if (rewardVideo) rewardVideo->Request();
    });
}

void MediationAdapter::SetBannerAutoRequest(bool value) {
    WhenReady([this, value] {
        if (banner) banner->SetAutoRequest(value);
    });
}

void MediationAdapter::SetInterAutoRequest(bool value) {
    WhenReady([this, value] {
        if (!interstitial) return;
        interstitial->SetAutoRequest(value);
        // The answer is not used; the switch is set first, so the slot is asked with the new value
        // in force. The two rewarded setters below follow the same order.
        interstitial->IsAvailable();
    });
}

void MediationAdapter::SetRewardVideoAutoRequest(bool value) {
    WhenReady([this, value] {
        if (!rewardVideo) return;
        rewardVideo->SetAutoRequest(value);
        rewardVideo->IsAvailable();
    });
}

void MediationAdapter::SetRewardInterAutoRequest(bool value) {
    WhenReady([this, value] {
        if (!rewardInter) return;
        rewardInter->SetAutoRequest(value);
        rewardInter->IsAvailable();
    });
}

void MediationAdapter::SetLogEnable(bool enable) {
    // The casts give the list one element type, and a missing slot stays null and is skipped. This
    // is not queued: slots made later take their log switch from EnableLog.
    for (AdSlot* slot : {static_cast<AdSlot*>(aoa.get()), static_cast<AdSlot*>(interstitial.get()),
                         static_cast<AdSlot*>(rewardVideo.get()), static_cast<AdSlot*>(rewardInter.get()),
                         static_cast<AdSlot*>(banner.get()), static_cast<AdSlot*>(mrec.get())})
        if (slot) slot->SetLogEnable(enable);
}

}  // namespace Tesk::Api::Ads
