#pragma once
// Puts a native-ad placeholder (NativeAdView) from a template into a container, once, when first
// enabled: unit scale, at the origin, at `siblingIndex`, hidden, with the analytics screen name.
// Disabling hides it.
#include <string>

#include "ads/NativeAdView.h"

namespace Tesk {

class NativeAdAutoSpawn : public engine::Component {
public:
    std::string trackingScreenName;
    std::string nativeAdTemplate;   // template resource path
    engine::Ref<engine::SceneObject> container;
    int siblingIndex = 0;
    engine::Ref<NativeAdView> nativeadContent;

    void OnEnable() override;
    void OnDisable() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Tesk
