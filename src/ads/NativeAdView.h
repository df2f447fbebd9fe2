#pragma once
// A native-ad placeholder on a screen. No network supplies native ads here, so it only ever shows
// its default picture (or, without one, a transparent image and its loading object); the head
// and description texts stay empty and the info group hidden.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class NativeAdView : public engine::Component {
public:
    std::string screenName;   // for analytics
    bool autoListener = false;
    engine::Ref<engine::SceneObject> loadingObj, adChoice, infoGroup, miniIcon;
    std::string defaultMainSpr;   // sprite name
    engine::Ref<engine::ui::Image> mainImage;
    engine::Ref<engine::ui::Label> headText, descriptionText;
    bool listenerRegisterd = false;

    void SetTrackingScreenName(const std::string& name) { screenName = name; }
    void SetDefaultTexture();
    void ShowLoading(bool show);
    void ShowAd();
    void HideAd() {}

    void OnEnable() override;
    void Bind(engine::FieldBinder& binder) override;
};
