#pragma once
// One ad unit of one network (a "slot"), AdMob's or MAX's alike; the kinds that differ (full
// screen, banner, medium rectangle) derive from it. Its life:
//   idle -> Request: pending (the back-off delay runs on the executor, waiting for the internet)
//        -> DoRequest: loading -> loaded (retryCount 0) -> shown -> closed -> NewRequest ...
//   a failed load raises retryCount and asks again (AutoRequest) or hands the next load to the
//   policy's routing (onNewRequest).
// Back-off: the first request waits 1 s; the retry after the n-th failure in a row waits
// 2^min(6, n-1) s (1, 2, 4, 8 after the fourth, ... 64 from the seventh on). The counter is
// raised before the delay is read, so reading 2^min(6, retryCount) would make the fourth
// failure wait 16 s where 8 s is meant.
// Every network callback (maybe on a worker thread) is handed whole to the executor, and the
// slot's events run there, on the main thread, a frame later; a slot that is gone by then is
// skipped. Log lines: "[Ads.{sponsor}.{format}] {message}", ordinary ones only with enableLog.
// Tests: tests/ads/AdSlotTest.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdSlotFormat.h"
#include "ads/Mediation.h"
#include "services/AdKind.h"

namespace services {
class SimulatedAdNetwork;
}

namespace Tesk::Api::Ads {

class AdSlot : public std::enable_shared_from_this<AdSlot> {
public:
    using Action = std::function<void()>;
    using Failure = std::function<void(AdSlotFormat, std::string)>;

    Action onAdLoaded, onAdDisplayed, onAdClose, onAdClicked;
    Failure onAdFailedToLoad, onAdFailedToShow;
    std::function<void(bool closeAd, std::string placement)> onNewRequest;
    std::function<void(services::AdRevenue, AdSlotFormat, std::string placement)> onAdPaid;

    bool enableLog = false;
    std::string adSlotId;
    bool isRequesting = false;
    int retryCount = 0;
    std::string placement;
    std::string sponsor;   // "Admob" or "Max"

    AdSlot(std::string sponsor, AdSlotFormat format, std::string id, bool enableLog, services::SimulatedAdNetwork& network);
    virtual ~AdSlot() = default;

    float RetryDelayTime() const;
    AdSlotFormat AdType() const { return format; }
    virtual bool IsLoaded() const;
    bool AutoRequest() const { return autoRequest; }
    void SetAutoRequest(bool value);
    bool IsAvailable();   // loaded; when not and AutoRequest, also starts a request
    void SetLogEnable(bool on) { enableLog = on; }
    void SetPlacement(const std::string& p) {
        if (!p.empty()) placement = p;
    }
    void Request();
    virtual void Hide() {}
    virtual void Destroy();
    void NewRequest(bool closeAd);

    void Log(const std::string& message) const;
    void LogError(const std::string& message) const;

protected:
    virtual void DoRequest();
    virtual void OnAdLoaded();
    virtual void OnAdFailedToLoad(const std::optional<services::AdError>& error);
    virtual void OnAdFullScreenContentFailed(const services::AdError& error);
    virtual void OnAdFullScreenContentOpened();
    virtual void OnAdFullScreenContentClosed();
    virtual void OnAdPaid(const services::AdRevenue& revenue);
    virtual void OnAdClicked();

    // `work` on the main thread, through the executor, if this slot still exists then.
    void OnMain(std::function<void(AdSlot&)> work);
    static std::string Message(const std::optional<services::AdError>& error);
    services::AdKind Kind() const;

    AdSlotFormat format;
    services::SimulatedAdNetwork& network;
    bool autoRequest = false;
    bool IsMax() const { return sponsor == "Max"; }
};

}  // namespace Tesk::Api::Ads
