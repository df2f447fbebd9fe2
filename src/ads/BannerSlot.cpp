/*
 * Takes a banner through request, display, hiding and removal. Show presents a view that is
 * already loaded; otherwise a request goes out and OnAdLoaded presents the banner when it arrives.
 * Three flags steer this: hasView (a view was requested and not yet removed), isBannerShowing, and
 * destroying, which blocks requests and late loads until the next Show. Each new request first
 * removes the previous view.
 */
#include "ads/BannerSlot.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Platform.h"
#include "services/SimulatedAdNetwork.h"
#include "tesk/Excutor.h"

namespace Tesk::Api::Ads {

BannerSlot::BannerSlot(std::string s, std::string id, bool log, services::SimulatedAdNetwork& net, BannerSize size, bool bottom)
    : AdSlot(std::move(s), AdSlotFormat::Banner, std::move(id), log, net), bannerSize(size), bannerPosition(bottom) {}

// The pieces meet at their borders, so the ratio never jumps: b is 1.3 at d = 2 and 0.73 at d = 3
// from either side. At 240 dpi, d = 1.5, b = 1.3 + 0.7 x 0.5 = 1.65 and the ratio is 2.475.
float BannerSlot::HeightRatio(float dpi) {
    const float d = dpi / 160;
    float b;
    if (d <= 2) b = 1.3f + 0.7f * std::min(1.0f, 2 - d);
    else if (d < 3) b = 1.3f - 0.57f * std::min(1.0f, d - 2);
    else b = 0.73f;
    return d * b;
}

float BannerSlot::PixelHeight() const {
    const float dpi = engine::Platform::ScreenDpi();
    float dp = 50;
    if (bannerSize == BannerSize::IABBanner_468x60) dp = 60;
    if (bannerSize == BannerSize::Leaderboard_728x90) dp = 90;
    return dp * dpi / 160;
}

float BannerSlot::BannerHeight() {
    if (!hasView) return 0;
    if (IsMax() && !isBannerShowing) return 0;
    // Zero or less means not computed yet; CleanAway resets it, so the next view is measured
    // afresh.
    if (bannerHeightCache <= 0) {
        const float dpi = engine::Platform::ScreenDpi();
        const bool scaled = IsMax() || bannerSize == BannerSize::AdaptiveBanner || bannerSize == BannerSize::SmartBanner;
        // The density cancels out of the first part: a 50-point banner at 320 dpi is 100 pixels,
        // then 50 again. Scaling then gives 50 x 2.6 = 130.
        bannerHeightCache = PixelHeight() * 160 / dpi * (scaled ? HeightRatio(dpi) : 1);
    }
    return bannerHeightCache;
}

bool BannerSlot::IsLoaded() const { return hasView && network.IsReady(adSlotId); }

void BannerSlot::Report() {
    // Read here rather than inside the callback, so the report carries the height as it was at the
    // time of the call.
    const float height = hasView && (isBannerShowing || !IsMax()) ? BannerHeight() : 0;
    OnMain([height](AdSlot& s) {
        auto& self = static_cast<BannerSlot&>(s);
        if (self.onHeightChanged) self.onHeightChanged(height);
    });
}

void BannerSlot::DoRequest() {
    if (destroying) return;
    Log("Request starting...");
    // Must come before hasView is set, since CleanAway clears that flag and returns early without
    // a view.
    CleanAway();
    hasView = true;
    if (useCollapsible && !autoRefreshCollapsible) {
        // The first id for unit "u" is "u-collapsible-1"; it is reused until useNewUUID is set
        // again, which draws "u-collapsible-2".
        if (useNewUUID || lastUUID.empty()) lastUUID = fmt::format("{}-collapsible-{}", adSlotId, ++uuids);
        Log(fmt::format("Load collapsible with UUID={0}, newUUID={1}", lastUUID, useNewUUID));
        useNewUUID = false;
    }
    AdSlot::DoRequest();
}

void BannerSlot::OnAdLoaded() {
    AdSlot::OnAdLoaded();
    // A load that completes after Destroy must not put the banner on screen.
    if (destroying) {
        CleanAway();
        return;
    }
    if (!isBannerShowing) {
        if (IsMax()) Log("Show Start by Loaded.");
        Present();
    }
}

void BannerSlot::Present() {
    isBannerShowing = true;
    services::SimulatedAdNetwork::ShowHandlers h;
    // Callbacks hold the slot weakly and lock it only inside the executor's task, so one that
    // outlives the slot is dropped.
    std::weak_ptr<AdSlot> weak = weak_from_this();
    h.clicked = [weak] {
        Excutor::Schedule(std::function<void()>([weak] {
            if (auto self = weak.lock()) static_cast<BannerSlot&>(*self).OnAdClicked();
        }));
    };
    h.paid = [weak](services::AdRevenue revenue) {
        Excutor::Schedule(std::function<void()>([weak, revenue] {
            if (auto self = weak.lock()) static_cast<BannerSlot&>(*self).OnAdPaid(revenue);
        }));
    };
    network.Show(adSlotId, placement, std::move(h));
    if (onAdDisplayed) onAdDisplayed();
    Report();
}

void BannerSlot::Show(const std::string& where) {
    SetPlacement(where);
    // Lifts the block left by Destroy; without this DoRequest would return at once.
    destroying = false;
    if (IsAvailable()) {
        if (isBannerShowing) return;
        Log("Show Start.");
        Present();
        return;
    }
    if (!autoRequest) Request();
}

void BannerSlot::Hide() {
    if (!hasView) return;
    if (IsMax()) Log("Hide Banner");
    isBannerShowing = false;
    network.HideBanner(adSlotId);
    Report();
}

void BannerSlot::Destroy() {
    destroying = true;
    Log(IsMax() ? "Destroy triggered." : "Destroyed triggered");
    CleanAway();
}

void BannerSlot::CleanAway() {
    if (!hasView) return;
    Log("Destroyed.");
    // Tests the flag before the next line clears it, so a banner already hidden is not hidden
    // twice.
    if (isBannerShowing) network.HideBanner(adSlotId);
    isBannerShowing = false;
    isRequesting = false;
    network.Discard(adSlotId);
    hasView = false;
    bannerHeightCache = 0;
    OnMain([](AdSlot& s) {
        auto& self = static_cast<BannerSlot&>(s);
        if (self.onHeightChanged) self.onHeightChanged(0);
    });
}

}  // namespace Tesk::Api::Ads
