#pragma once
// The studio logo on the loading screen: when enabled it fades in and zooms from zoomInFrom to
// its size; then, when asked, it punches its scale for ever or fades out after a short delay.
// Its tweens run on real time, so the logo plays while the game is frozen. A canvas group on the
// logo's object fades its pieces together.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace Tesk {

class SplashLogoLoading : public engine::Component {
public:
    engine::Ref<engine::ui::Image> logo;
    bool zoomIn = true;
    float zoomInFrom = 0.5f;
    float zoonInDuration = 1.5f;
    bool punchZoom = false;
    float punchZoomBonus = 0.3f;
    float punchZoomDuration = 0.3f;
    float fadeInDuration = 0.3f;
    bool fadeOut = true;
    float fadeOutDuration = 0.3f;
    float fadeOutDelay = 0.2f;

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    void AfterZoom();
};

}  // namespace Tesk
