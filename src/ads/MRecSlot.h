#pragma once
// The medium-rectangle slot of either network. AdMob places it by a centre in screen pixels and
// an optional size in pixels, both turned into density-independent points (a size that comes out
// negative falls back to the standard 300 x 250); a loaded one is visible without a further call.
// A hidden one shows again on the next Show; Destroy while a request is pending drops the ad as
// soon as it loads.
#include <optional>

#include "ads/AdSlot.h"
#include "engine/Math.h"

namespace Tesk::Api::Ads {

class MRecSlot : public AdSlot {
public:
    static constexpr int StandardWidth = 300, StandardHeight = 250;   // points

    MRecSlot(std::string sponsor, std::string id, bool enableLog, services::SimulatedAdNetwork& network);

    bool isShowing = false;
    bool destroying = false;
    engine::Vector2 adPosition{0, 0};   // top-left, points
    int adWidth = StandardWidth, adHeight = StandardHeight;

    void Show(const std::string& placement);
    void Show(const std::string& placement, engine::Vector2 centerPx, std::optional<engine::Vector2> sizePx);
    void Hide() override;
    void Destroy() override;
    bool IsLoaded() const override { return loaded; }

protected:
    void DoRequest() override;
    void OnAdLoaded() override;

private:
    bool loaded = false;
};

}  // namespace Tesk::Api::Ads
