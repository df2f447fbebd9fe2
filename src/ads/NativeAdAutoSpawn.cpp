/*
 * Makes one native-ad view from a template on enabling and keeps a reference to it, which stops
 * later enables from making another. The view starts hidden, and disabling hides it again.
 */
#include "ads/NativeAdAutoSpawn.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"

namespace Tesk {

[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<NativeAdAutoSpawn>("Tesk.NativeAdAutoSpawn");

void NativeAdAutoSpawn::OnEnable() {
    // An empty template path or a missing container ends this silently.
    if (nativeadContent || nativeAdTemplate.empty() || !container) return;
    auto* made = engine::SceneFile::InstantiateTemplate(nativeAdTemplate, &container->transform());
    if (!made) return;
    made->transform().SetLocalScale({1, 1, 1});
    made->transform().SetLocalPosition({0, 0, 0});
    made->transform().SetSiblingIndex(siblingIndex);
    made->SetActive(false);
    nativeadContent = made->GetComponent<NativeAdView>();
    if (nativeadContent) nativeadContent->SetTrackingScreenName(trackingScreenName);
}

void NativeAdAutoSpawn::OnDisable() {
    // Enabling again does not undo this, since OnEnable returns early once the view exists.
    if (nativeadContent) nativeadContent->gameObject().SetActive(false);
}

// nativeadContent is left out because it is filled at run time.
void NativeAdAutoSpawn::Bind(engine::FieldBinder& b) {
    b.Field("trackingScreenName", trackingScreenName);
    b.Field("nativeAdTemplate", nativeAdTemplate);
    b.Field("container", container);
    b.Field("siblingIndex", siblingIndex);
}

}  // namespace Tesk
