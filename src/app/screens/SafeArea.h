#pragma once
// The framework's safe area: the screen content fits the device's safe rectangle (the engine's
// SafeArea does the fitting at every layout pass) and keeps room for the advertising banner.
// - Created: with a canvas above that matches width, canvasRatio = screen height / (screen width /
//   reference width) / reference height, the factor from a banner's reported height to canvas units.
// - First run: with `mask`, two opaque black bars on their own top layers cover what lies outside
//   the safe rectangle ("SafeTop", order 32000, above its top edge; "SafeBottom", order 30000,
//   below its bottom edge, 500 units each), so the banner's room reads as such. The pivot sits on
//   the edge away from the banner; it follows AdsManager's banner height from now on.
// - A banner height h keeps canvasRatio x h units free on the banner's side (onBannerShowing); an
//   ironSource banner also takes the screen's edge on that side; height 0 gives the room back
//   (onBannerHide).
#include "ads/Mediation.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiEvent.h"

namespace Tesk {

class SafeArea : public engine::ui::SafeArea {
public:
    static constexpr float BarHeight = 500;
    static constexpr int TopBarOrder = 32000;
    static constexpr int BottomBarOrder = 30000;

    bool mask = true;
    engine::ui::UiEvent<> onBannerShowing;
    engine::ui::UiEvent<> onBannerHide;
    engine::Ref<engine::ui::RectTransform> recTransform;
    engine::Vector2 safeAnchorMin, safeAnchorMax;

    // Banner height to canvas units; 1 until a width-matching safe area works it out. Per engine.
    static float CanvasRatio();

    void OnBannerHeightChanged(Api::Ads::Mediation mediation, float height);
    float AppliedHeight() const { return heightReserve; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void AddBar(const char* name, int order, bool top);
    int bannerListener = 0;
};

}  // namespace Tesk
