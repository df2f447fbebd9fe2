/*
 * Shows ads, the consent form and the review prompt as scene objects, and reports the player's
 * presses through callbacks. Each Show method stores its callback and turns its object on; the
 * listeners added in OnStart, or CloseFullScreen, later call it. OnUpdate runs the ad's countdown
 * and keeps the banner in place. The full-screen ad and the banner share bannerCovered, which
 * remembers that a banner has to come out once the ad closes.
 */
#include "ads/AdStageView.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdsManager.h"
#include "app/screens/SafeArea.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "services/AdNetworks.h"

ENGINE_REGISTER_COMPONENT(AdStageView);

namespace {

// Any name other than MaxName is titled AdMob.
std::string NetworkTitle(const std::string& network) { return network == services::AdNetworks::MaxName ? "AppLovin MAX" : "AdMob"; }

std::string KindTitle(services::AdKind kind) {
    switch (kind) {
        case services::AdKind::AppOpen: return "App-open ad";
        case services::AdKind::Rewarded: return "Rewarded video";
        case services::AdKind::RewardedInterstitial: return "Rewarded interstitial";
        default: return "Interstitial";
    }
}

}  // namespace

void AdStageView::OnAwake() { services::AdNetworks::Instance().SetStage(this); }

void AdStageView::OnDestroy() {
    // The networks may already be gone, and another view may have become the stage since; only
    // this view's own registration is cleared.
    if (auto* networks = engine::Engine::Instance().slots().Find<services::AdNetworks>(); networks && networks->Stage() == this)
        networks->SetStage(nullptr);
    Tesk::SingletonBehaviourResourcesDontDestroy<AdStageView>::OnDestroy();
}

void AdStageView::OnStart() {
    // The listeners check this reference first, so a press that arrives after the view is gone
    // does nothing.
    engine::Ref<AdStageView> self(this);
    if (adBody) adBody->onClick.AddListener([self] {
        // The callback is kept, so every press on the ad is reported until the ad closes.
        if (self && self->adClicked) self->adClicked();
    });
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->CloseFullScreen();
    });
    if (bannerButton) bannerButton->onClick.AddListener([self] {
        if (self && self->bannerClicked) self->bannerClicked();
    });
    auto answer = [self](bool accepted) {
        if (!self) return;
        self->consent->SetActive(false);
        // Taken out before the call, so one form gives one answer and the callback can open the
        // form again.
        if (auto answered = std::exchange(self->consentAnswered, nullptr)) answered(accepted);
    };
    if (acceptButton) acceptButton->onClick.AddListener([answer] { answer(true); });
    if (refuseButton) refuseButton->onClick.AddListener([answer] { answer(false); });
    if (reviewDone) reviewDone->onClick.AddListener([self] {
        if (!self) return;
        self->review->SetActive(false);
        if (auto done = std::exchange(self->reviewDoneAction, nullptr)) done();
    });
}

void AdStageView::ShowFullScreen(const FullScreen& ad, std::function<void()> clicked, std::function<void(bool)> ended) {
    // Has to come before the fields are overwritten: the old ad's result is judged by its own
    // remaining time. It may also bring the banner back, which is then covered again below.
    if (adEnded) CloseFullScreen();   // one at a time: a new ad ends the old one where it stands
    adClicked = std::move(clicked);
    adEnded = std::move(ended);
    left = ad.seconds;
    rewarded = services::IsRewarded(ad.kind);
    if (title) title->SetText(fmt::format("{} · {}", NetworkTitle(ad.network), KindTitle(ad.kind)));
    if (fullScreen) fullScreen->SetActive(true);
    // A full-screen ad covers the banner too, as on a phone.
    if (banner && banner->activeSelf()) {
        banner->SetActive(false);
        bannerCovered = true;
    }
    // Sets the texts at once instead of leaving the previous ad's until the next frame.
    OnUpdate();
}

// Reports true only if the countdown ran out: a 5 s ad closed with 2 s left gives false. The
// callback runs last, when the screen and fields are already cleared, because it may start another
// ad that sets them anew.
void AdStageView::CloseFullScreen() {
    if (fullScreen) fullScreen->SetActive(false);
    // The flag is cleared even if no banner returns; an empty bannerNetwork means the banner was
    // hidden meanwhile.
    if (std::exchange(bannerCovered, false) && banner && !bannerNetwork.empty()) banner->SetActive(true);
    adClicked = nullptr;
    if (auto ended = std::exchange(adEnded, nullptr)) ended(left <= 0);
}

void AdStageView::OnUpdate() {
    if (FullScreenShowing()) {
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        left = std::max(0.0, left - engine::Time::unscaledDeltaTime());
        // Rounded up, so 4.2 s left reads 5 and the last fraction of a second still reads 1.
        const int seconds = static_cast<int>(std::ceil(left));
        if (countdown)
            countdown->SetText(left > 0 ? (rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("{} s", seconds))
                                        : (rewarded ? "Reward earned" : "Ad finished"));
        if (closeText) closeText->SetText(left > 0 && rewarded ? "Skip \u2715" : "Close \u2715");
    }
    // Repeated every frame, so a change of height or edge in the ads facade is followed.
    if (BannerShowing()) PlaceBanner();
}

void AdStageView::ShowBanner(const std::string& network, const std::string&, bool, float, std::function<void()> clicked) {
    bannerNetwork = network;
    bannerClicked = std::move(clicked);
    if (bannerText) bannerText->SetText(fmt::format("Ad · {} banner · Hinoki Bath Salts — tap to visit", NetworkTitle(network)));
    if (FullScreenShowing()) bannerCovered = true;   // it comes out when the ad closes
    else if (banner) banner->SetActive(true);
    PlaceBanner();
}

void AdStageView::PlaceBanner() {
    if (!banner) return;
    // As tall as the room the safe area keeps for it, on the edge the ads facade says.
    auto* ads = AdsManager::Initialized() ? AdsManager::Instance() : nullptr;
    // A ratio of 1.5 and a banner height of 60 give 90 canvas units; with no ads manager, or a
    // height of 0, the banner is 100 high.
    const float height = ads ? Tesk::SafeArea::CanvasRatio() * ads->GetBannerHeight() : 0;
    const bool bottom = !ads || ads->IsBannerOnBottom();
    auto& rt = engine::ui::RectTransform::Of(*banner);
    // Anchors from 0 to 1 with a zero width delta span the parent's full width, and the pivot on
    // the same edge makes the banner grow inwards.
    rt.anchorMin = {0, bottom ? 0.0f : 1.0f};
    rt.anchorMax = {1, bottom ? 0.0f : 1.0f};
    rt.pivot = {0.5f, bottom ? 0.0f : 1.0f};
    rt.sizeDelta = {0, height > 0 ? height : 100};
}

void AdStageView::HideBanner(const std::string& network) {
    // A network can only hide its own banner, not one that another network has shown since.
    if (network != bannerNetwork) return;
    // Without this, closing a full-screen ad would count the hidden banner as still waiting.
    bannerCovered = false;
    bannerNetwork.clear();
    if (banner) banner->SetActive(false);
    bannerClicked = nullptr;
}

void AdStageView::ShowConsentForm(std::function<void(bool)> answered) {
    consentAnswered = std::move(answered);
    if (consent) consent->SetActive(true);
}

// The callback runs when reviewDone is pressed and carries no result.
void AdStageView::ShowReview(std::function<void()> done) {
    reviewDoneAction = std::move(done);
    if (review) review->SetActive(true);
}

void AdStageView::Bind(engine::FieldBinder& b) {
    b.Field("fullScreen", fullScreen);
    b.Field("banner", banner);
    b.Field("consent", consent);
    b.Field("review", review);
    b.Field("title", title);
    b.Field("countdown", countdown);
    b.Field("bannerText", bannerText);
    b.Field("adBody", adBody);
    b.Field("closeButton", closeButton);
    b.Field("closeText", closeText);
    b.Field("bannerButton", bannerButton);
    b.Field("acceptButton", acceptButton);
    b.Field("refuseButton", refuseButton);
    b.Field("reviewDone", reviewDone);
}
