#pragma once
// The banner slot of either network. A loaded banner shows at once unless hidden; its height
// (density-independent points times the size's ratio) is reported through onHeightChanged on
// every load, show, hide and removal (0 once removed; a hidden MAX banner reports 0, a hidden
// AdMob banner its cached height, as the networks do).
//   ratio: d = dpi / 160; b = 1.3 + 0.7 min(1, 2 - d) for d <= 2, 1.3 - 0.57 min(1, d - 2) below
//   3, 0.73 from 3 on; ratio = d x b, for adaptive and smart sizes (AdMob), every size (MAX).
// AdMob's collapsible banner keeps its request id between shows closer than the reload interval.
#include <functional>

#include "ads/AdSlot.h"
#include "ads/NetworkSettings.h"

namespace Tesk::Api::Ads {

class BannerSlot : public AdSlot {
public:
    BannerSlot(std::string sponsor, std::string id, bool enableLog, services::SimulatedAdNetwork& network, BannerSize size, bool bottom);

    BannerSize bannerSize;
    bool bannerPosition;   // true: bottom
    bool isBannerShowing = false;
    bool destroying = false;
    std::function<void(float)> onHeightChanged;
    float bannerHeightCache = 0;
    // AdMob's collapsible banner
    bool useCollapsible = false, autoRefreshCollapsible = false, useNewUUID = false;
    std::string lastUUID;

    static float HeightRatio(float dpi);
    float BannerHeight();           // 0 without a banner (MAX: also while hidden)
    float BannerHeightEstimate() const { return bannerHeightCache; }
    void Show(const std::string& placement);
    void Hide() override;
    void Destroy() override;
    bool IsLoaded() const override;

protected:
    void DoRequest() override;
    void OnAdLoaded() override;

private:
    float PixelHeight() const;   // the view's height on screen
    void Report();
    void CleanAway();
    void Present();
    bool hasView = false;
    int uuids = 0;   // request ids drawn so far
};

}  // namespace Tesk::Api::Ads
