/*
 * Turns a banner's reported height into room kept free at one edge of the safe area. OnCreate
 * works out the ratio and puts it in a slot that every safe area of the same engine reads. OnStart
 * takes the anchors, adds the bars and subscribes to AdsManager, then sends the current height
 * through the handler that later changes also use. That handler leaves its result in heightReserve
 * and the two reach flags, and OnDestroy ends the subscription.
 */
#include "app/screens/SafeArea.h"

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tesk/Logs.h"

namespace Tesk {

// The engine's own SafeArea already has the plain name in scene files.
[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<SafeArea>("Tesk.SafeArea");

namespace {
struct CanvasRatioSlot {
    float canvasRatio = 1;
};
float& Ratio() { return engine::Engine::Instance().slots().Get<CanvasRatioSlot>().canvasRatio; }
}  // namespace

float SafeArea::CanvasRatio() { return Ratio(); }

void SafeArea::Bind(engine::FieldBinder& b) { b.Field("mask", mask); }

void SafeArea::OnCreate() {
    engine::ui::SafeArea::OnCreate();
    recTransform = &engine::ui::RectTransform::Of(gameObject());
    const float w = static_cast<float>(engine::Platform::ScreenWidth());
    const float h = static_cast<float>(engine::Platform::ScreenHeight());
    if (auto* above = GetComponentInParent<engine::ui::Canvas>(true)) {
        auto* scaler = above->RootCanvas();
        const auto ref = scaler->referenceResolution;
        // Height in canvas units over the reference height. A 1440x3200 screen with a 1080x1920
        // reference gives 3200 / (1440 / 1080) = 2400, then 2400 / 1920 = 1.25, so a banner of 100
        // reserves 125. The checks keep zero sizes out of the divisions; when one fails, the slot
        // keeps its earlier value.
        if (scaler->matchWidthOrHeight == 0 && w > 0 && ref.x > 0 && ref.y > 0) Ratio() = h / (w / ref.x) / ref.y;
    }
    // Written whatever the log switch, as the lines a developer looks for first on a new device.
    engine::Log::Debug(fmt::format("[SafeArea] dpi={0}, ScreenSize=({1},{2}), safe.height = {3}, canvasRatio={4}",
                                   engine::Platform::ScreenDpi(), w, h, engine::Platform::SafeArea().height, Ratio()));
}

void SafeArea::AddBar(const char* barName, int order, bool top) {
    auto* bar = scene().CreateObject(barName, &transform());
    auto* canvas = bar->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    auto& rt = engine::ui::RectTransform::Of(*bar);
    // Both anchors share one y, so sizeDelta.y is the bar's whole height, while x stretches from 0
    // to 1. The pivot is the bar's inner edge, so it grows outwards from the safe rectangle.
    rt.anchorMin = {0, top ? 1.0f : 0.0f};
    rt.anchorMax = {1, top ? 1.0f : 0.0f};
    rt.pivot = {0.5f, top ? 0.0f : 1.0f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, BarHeight};
    bar->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 1};
}

void SafeArea::OnStart() {
    safeAnchorMin = SafeAnchorMin();
    safeAnchorMax = SafeAnchorMax();
    if (mask) {
        AddBar("SafeTop", TopBarOrder, true);
        AddBar("SafeBottom", BottomBarOrder, false);
    }
    auto* ads = AdsManager::Instance();
    recTransform->pivot = {0, !ads || ads->IsBannerOnBottom() ? 1.0f : 0.0f};
    if (!ads) return;
    engine::Ref<SafeArea> self(this);
    bannerListener = ads->onBannerHeightChanged.AddListener([self](Api::Ads::Mediation m, float height) {
        if (self) self->OnBannerHeightChanged(m, height);
    });
    // The listener hears only later changes, so a banner that is already up is applied here.
    OnBannerHeightChanged(Api::Ads::Mediation::admob, ads->GetBannerHeight());
}

void SafeArea::OnBannerHeightChanged(Api::Ads::Mediation mediation, float height) {
    const float applied = Ratio() * height;
    Logs::Log(fmt::format("[SafeArea] OnBannerHeighChanged mediation={0}, banner real height={1}, apply height={2}, canvasRatio={3}",
                          EnumToString(mediation), height, applied, Ratio()));
    const bool bottom = !AdsManager::Initialized() || AdsManager::Instance()->IsBannerOnBottom();
    reachBottom = reachTop = false;
    if (applied > 0) {
        if (mediation == Api::Ads::Mediation::ironSource) (bottom ? reachBottom : reachTop) = true;
        onBannerShowing.Invoke();
    } else {
        onBannerHide.Invoke();
    }
    // Stored after the events: a listener that calls AppliedHeight() while they run still gets the
    // previous height.
    heightReserve = applied;
}

void SafeArea::OnDestroy() {
    // An id of 0 means OnStart never subscribed.
    if (bannerListener && AdsManager::Initialized()) AdsManager::Instance()->onBannerHeightChanged.RemoveListener(bannerListener);
}

}  // namespace Tesk
