/*
 * Puts a native-ad placeholder into its empty state: enabling clears the texts and hides the info
 * group and icon, then the default picture or the loading object stands in for the ad. Unassigned
 * parts are skipped.
 */
#include "ads/NativeAdView.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(NativeAdView);

void NativeAdView::OnEnable() {
    if (infoGroup) infoGroup->SetActive(false);
    if (headText) headText->SetText("");
    if (descriptionText) descriptionText->SetText("");
    if (miniIcon) miniIcon->SetActive(false);
    // Without autoListener the image stays as it is until ShowAd is called.
    if (!autoListener) return;
    if (!listenerRegisterd) SetDefaultTexture();
}

void NativeAdView::ShowAd() {
    if (!listenerRegisterd) SetDefaultTexture();
}

void NativeAdView::ShowLoading(bool show) {
    if (loadingObj) loadingObj->SetActive(show);
}

void NativeAdView::SetDefaultTexture() {
    if (mainImage && !defaultMainSpr.empty()) {
        mainImage->color = {1, 1, 1, 1};
        mainImage->sprite = defaultMainSpr;
        return;
    }
    // With no default picture the image is made fully transparent rather than deactivated, and the
    // loading object is shown instead.
    if (mainImage) mainImage->color = {1, 1, 1, 0};
    ShowLoading(true);
}

void NativeAdView::Bind(engine::FieldBinder& b) {
    b.Field("screenName", screenName);
    b.Field("autoListener", autoListener);
    b.Field("loadingObj", loadingObj);
    b.Field("adChoice", adChoice);
    b.Field("infoGroup", infoGroup);
    b.Field("miniIcon", miniIcon);
    b.Field("defaultMainSpr", defaultMainSpr);
    b.Field("mainImage", mainImage);
    b.Field("headText", headText);
    b.Field("descriptionText", descriptionText);
}
