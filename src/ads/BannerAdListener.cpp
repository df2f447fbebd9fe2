/*
 * Keeps a layout rectangle in step with the ads facade's banner height event, from OnStart until
 * OnDestroy.
 */
#include "ads/BannerAdListener.h"

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "app/screens/SafeArea.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "tesk/EnumNames.h"

ENGINE_REGISTER_COMPONENT(BannerAdListener);

void BannerAdListener::OnStart() {
    if (!myRect) myRect = &engine::ui::RectTransform::Of(gameObject());
    auto* ads = AdsManager::Instance();
    if (!ads) return;
    // The callback holds a Ref and tests it, so an event raised once this component is gone does
    // nothing.
    engine::Ref<BannerAdListener> self(this);
    listener = ads->onBannerHeightChanged.AddListener([self](Tesk::Api::Ads::Mediation m, float h) {
        if (self) self->OnBannerHeightChanged(m, h);
    });
    // The event tells only of changes, so a banner already up is picked up here. The admob
    // argument reaches nothing but the log line.
    OnBannerHeightChanged(Tesk::Api::Ads::Mediation::admob, ads->GetBannerHeight());
}

void BannerAdListener::OnDestroy() {
    if (listener && AdsManager::Initialized()) AdsManager::Instance()->onBannerHeightChanged.RemoveListener(listener);
}

void BannerAdListener::OnBannerHeightChanged(Tesk::Api::Ads::Mediation mediation, float height) {
    engine::Log::Debug(fmt::format("OnBannerHeightChanged mediation={0} height={1}", Tesk::EnumToString(mediation), height));
    const float h = Tesk::SafeArea::CanvasRatio() * height;
    // With a canvas ratio of 0.5, a height of 100 and a bonusDelta of 10, the rectangle becomes 60
    // high.
    if (myRect) myRect->sizeDelta.y = h > 0 ? h + bonusDelta : 0;
}

void BannerAdListener::Bind(engine::FieldBinder& b) {
    b.Field("bonusDelta", bonusDelta);
    b.Field("myRect", myRect);
}
