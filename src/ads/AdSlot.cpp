/*
 * Drives one ad unit through its load cycle and reports what happens through the public callbacks.
 * Request waits out the back-off delay, DoRequest asks the network to load, and the result comes
 * back through the executor to OnAdLoaded or OnAdFailedToLoad; a failed load, a failed show and a
 * close all end in NewRequest, which restarts the cycle. isRequesting and retryCount carry the
 * state between these steps. The slot must be owned by a shared_ptr, because deferred work reaches
 * it through weak_from_this and is dropped when that is empty.
 */
#include "ads/AdSlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "services/SimulatedAdNetwork.h"
#include "tesk/Excutor.h"

namespace Tesk::Api::Ads {

AdSlot::AdSlot(std::string s, AdSlotFormat f, std::string id, bool log, services::SimulatedAdNetwork& net)
    : enableLog(log), adSlotId(std::move(id)), sponsor(std::move(s)), format(f), network(net) {
    // An empty id is logged but the slot is still built; Request then returns at once for it.
    if (adSlotId.empty()) LogError("slot id was empty!");
    Log("Initialized");
}

void AdSlot::Log(const std::string& message) const {
    if (enableLog) engine::Log::Debug(fmt::format("[Ads.{}.{}] {}", sponsor, NameOf(format), message));
}

void AdSlot::LogError(const std::string& message) const {
    engine::Log::Error(fmt::format("[Ads.{}.{}] {}", sponsor, NameOf(format), message));
}

// Before any failure retryCount - 1 is -1; the lower clamp makes it 0, so the wait is 2^0 = 1 s
// and not half a second.
float AdSlot::RetryDelayTime() const {
    // retryCount is already raised for the failure being retried: the n-th failure waits 2^(n-1).
    return std::pow(2.0f, static_cast<float>(std::min(6, std::max(0, retryCount - 1))));
}

// None, Inter and Native have no case of their own and load as interstitials.
services::AdKind AdSlot::Kind() const {
    switch (format) {
        case AdSlotFormat::AOA: return services::AdKind::AppOpen;
        case AdSlotFormat::Banner: return services::AdKind::Banner;
        case AdSlotFormat::Reward: return services::AdKind::Rewarded;
        case AdSlotFormat::RewardInter: return services::AdKind::RewardedInterstitial;
        case AdSlotFormat::MRec: return services::AdKind::MRec;
        default: return services::AdKind::Interstitial;
    }
}

bool AdSlot::IsLoaded() const { return network.IsReady(adSlotId); }

void AdSlot::SetAutoRequest(bool value) {
    autoRequest = value;
    Log(fmt::format("AutoRequest={}", value));
}

// The answer is the state before any request is started here, so a new load can only show in a
// later call.
bool AdSlot::IsAvailable() {
    const bool loaded = IsLoaded();
    if (!loaded && autoRequest) Request();
    return loaded;
}

void AdSlot::Request() {
    // The flag stays set through both the delay and the load, so repeated calls cannot queue a
    // second load.
    if (isRequesting || adSlotId.empty()) return;
    isRequesting = true;
    const float delay = RetryDelayTime();
    Log(fmt::format("Request after {}s, retry={}", delay, retryCount));
    std::weak_ptr<AdSlot> weak = weak_from_this();
    Excutor::Schedule(std::function<void()>([weak] {
                          if (auto self = weak.lock()) self->DoRequest();
                      }),
                      delay, true);
}

void AdSlot::DoRequest() {
    Log("Request starting...");
    network.Discard(adSlotId);
    std::weak_ptr<AdSlot> weak = weak_from_this();
    network.Load(adSlotId, Kind(), [weak](std::optional<services::AdError> error) {
        // Maybe on the network's thread: handed whole to the executor before it touches anything.
        Excutor::Schedule(std::function<void()>([weak, error] {
            // The locked pointer keeps the slot alive while the handler runs, even if a callback
            // drops the last other reference.
            auto self = weak.lock();
            if (!self) return;
            if (error) self->OnAdFailedToLoad(error);
            else self->OnAdLoaded();
        }));
    });
}

void AdSlot::Destroy() { network.Discard(adSlotId); }

// With AutoRequest the slot reloads itself and closeAd goes unused; otherwise onNewRequest
// decides, and without that callback nothing is requested.
void AdSlot::NewRequest(bool closeAd) {
    if (autoRequest) {
        Request();
        return;
    }
    if (onNewRequest) onNewRequest(closeAd, placement);
}

void AdSlot::OnMain(std::function<void(AdSlot&)> work) {
    std::weak_ptr<AdSlot> weak = weak_from_this();
    Excutor::Schedule(std::function<void()>([weak, work = std::move(work)] {
        if (auto self = weak.lock()) work(*self);
    }));
}

// Code 3 with message "no fill" gives "3_no fill".
std::string AdSlot::Message(const std::optional<services::AdError>& error) {
    return error ? fmt::format("{0}_{1}", error->code, error->message) : "UNKNOW";
}

void AdSlot::OnAdLoaded() {
    Log(IsMax() ? fmt::format("OnAdLoaded unitId={0} adInfo={1}.", adSlotId, network.Name()) : "OnAdLoaded.");
    // Both are reset before the callback, so a Request made inside it is accepted and starts again
    // at the shortest delay.
    retryCount = 0;
    isRequesting = false;
    if (onAdLoaded) onAdLoaded();
}

void AdSlot::OnAdFailedToLoad(const std::optional<services::AdError>& error) {
    const auto message = Message(error);
    LogError(IsMax() ? "OnAdFailedToLoad unitId=" + adSlotId + " errormsg=" + message : "OnAdFailedToLoad errormsg=" + message);
    // Must be cleared before NewRequest below, or Request would take the retry for a duplicate and
    // return.
    isRequesting = false;
    ++retryCount;
    if (onAdFailedToLoad) onAdFailedToLoad(format, message);
    NewRequest(false);
}

void AdSlot::OnAdFullScreenContentFailed(const services::AdError& error) {
    const auto message = Message(error);
    LogError(IsMax() ? fmt::format("OnAdFullScreenContentFailed unitId={0} error={1} adInfo={2}", adSlotId, message, network.Name())
                     : fmt::format("OnAdFullScreenContentFailed error={0}", message));
    if (onAdFailedToShow) onAdFailedToShow(format, message);
    // A failed show also runs onAdClose, so whoever waits for the ad to end is released. The
    // member is emptied first: the callback runs once, and may set a new one for the next ad.
    if (auto close = std::exchange(onAdClose, nullptr)) close();
    NewRequest(false);
}

void AdSlot::OnAdFullScreenContentOpened() {
    Log("OnAdFullScreenContentOpened");
    if (onAdDisplayed) onAdDisplayed();
}

void AdSlot::OnAdFullScreenContentClosed() {
    Log("OnAdFullScreenContentClosed");
    if (auto close = std::exchange(onAdClose, nullptr)) close();
    NewRequest(true);
}

void AdSlot::OnAdPaid(const services::AdRevenue& revenue) {
    Log(fmt::format("OnAdPaid. (value: {0}", IsMax() ? fmt::format("{}", revenue.value) : fmt::format("{}", revenue.valueMicros)));
    if (onAdPaid) onAdPaid(revenue, format, placement);
}

void AdSlot::OnAdClicked() {
    Log("OnAdClicked");
    if (onAdClicked) onAdClicked();
}

}  // namespace Tesk::Api::Ads
