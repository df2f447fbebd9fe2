#pragma once
// A spacer that grows with the banner: its rectangle's height follows the ads facade's banner
// height in canvas units (SafeArea::CanvasRatio() x height), plus bonusDelta while a banner shows,
// and 0 without one (not bonusDelta); its width is left alone.
#include "ads/Mediation.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

class BannerAdListener : public engine::Component {
public:
    float bonusDelta = 0;
    engine::Ref<engine::ui::RectTransform> myRect;

    void OnBannerHeightChanged(Tesk::Api::Ads::Mediation mediation, float height);

    void OnStart() override;
    void OnDestroy() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    int listener = 0;
};
