/*
 * Plays full-screen ads and routes what the network reports back to the slot. Both Show overloads
 * store the caller's actions and then call Play, which hands the network one handler per event.
 * Each handler passes through the executor before it touches the slot, and does nothing if the
 * slot is gone by then.
 */
#include "ads/FullScreenSlot.h"

#include "services/SimulatedAdNetwork.h"
#include "tesk/Excutor.h"

namespace Tesk::Api::Ads {

FullScreenSlot::FullScreenSlot(std::string s, AdSlotFormat f, std::string id, bool log, services::SimulatedAdNetwork& net)
    : AdSlot(std::move(s), f, std::move(id), log, net) {
    // These request by themselves from creation on (the adapter starts the first request once
    // the slot is owned, so that its callbacks can find it).
    if (f == AdSlotFormat::AOA || f == AdSlotFormat::RewardInter) autoRequest = true;
}

void FullScreenSlot::Show(const std::string& where, Action onClosed) {
    SetPlacement(where);
    if (!IsAvailable()) {
        if (format != AdSlotFormat::AOA) Log("Show failed: ad not ready. Invoke callback.");
        // Drops any action left from an earlier show, so a later close cannot run it; the new one
        // runs directly and is never stored.
        onAdClose = nullptr;
        if (onClosed) onClosed();
        return;
    }
    if (format != AdSlotFormat::AOA) Log("Show start..");
    onAdClose = std::move(onClosed);
    Play();
}

void FullScreenSlot::Show(const std::string& where, Action success, Action onClosed) {
    SetPlacement(where);
    if (!IsAvailable()) {
        Log("Show failed: ad not ready. Invoke onClosed callback.");
        onRewardSuccess = nullptr;
        onAdClose = nullptr;
        if (onClosed) onClosed();
        return;
    }
    // Both actions are stored before Play, because the handlers look for them in the slot and not
    // in their own captures.
    onRewardSuccess = std::move(success);
    onAdClose = std::move(onClosed);
    Log("Show start...");
    Play();
}

void FullScreenSlot::Play() {
    services::SimulatedAdNetwork::ShowHandlers h;
    std::weak_ptr<AdSlot> weak = weak_from_this();
    // Each arrives maybe on the network's thread; each is handed whole to the executor.
    auto onMain = [weak](std::function<void(FullScreenSlot&)> work) {
        // Two steps: the outer function runs on the calling thread and only schedules; the inner
        // one locks the slot and does the work.
        return [weak, work] {
            Excutor::Schedule(std::function<void()>([weak, work] {
                if (auto self = weak.lock()) work(static_cast<FullScreenSlot&>(*self));
            }));
        };
    };
    h.opened = onMain([](FullScreenSlot& s) { s.OnAdFullScreenContentOpened(); });
    h.clicked = onMain([](FullScreenSlot& s) { s.OnAdClicked(); });
    h.closed = onMain([](FullScreenSlot& s) { s.OnAdFullScreenContentClosed(); });
    h.rewarded = onMain([](FullScreenSlot& s) {
        s.Log("OnEarnedReward successfully.");
        // The exchange empties the field before the action runs. A second reward event then finds
        // null, and an action that itself calls Show can store a new one without losing it.
        if (auto success = std::exchange(s.onRewardSuccess, nullptr)) success();
    });
    // This handler and the paid one take an argument, which onMain's handlers cannot pass on, so
    // they repeat its pattern and copy the value along.
    h.failedToShow = [weak](services::AdError error) {
        Excutor::Schedule(std::function<void()>([weak, error] {
            if (auto self = weak.lock()) static_cast<FullScreenSlot&>(*self).OnAdFullScreenContentFailed(error);
        }));
    };
    h.paid = [weak](services::AdRevenue revenue) {
        Excutor::Schedule(std::function<void()>([weak, revenue] {
            if (auto self = weak.lock()) static_cast<FullScreenSlot&>(*self).OnAdPaid(revenue);
        }));
    };
    network.Show(adSlotId, placement, std::move(h));
}

}  // namespace Tesk::Api::Ads
