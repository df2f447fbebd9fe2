// The prompts around the ads: the consent gate moves on without overwriting a refusal, the rate
// pop-up comes on the call before its target and never again once the game is rated, a second
// review request while one runs is ignored, the reward button follows readiness only while
// active, the banner spacer is 0 without a banner, and the density conversions.
#include <memory>

#include "TestWorld.h"
#include "ads/AdStageView.h"
#include "ads/AdsExtension.h"
#include "ads/AdsManager.h"
#include "ads/BannerAdListener.h"
#include "ads/GDPR.h"
#include "ads/InAppReview.h"
#include "ads/RatePopup.h"
#include "ads/RewardAdButton.h"
#include "app/UserDataProgress.h"
#include "engine/SceneObject.h"
#include "services/AdNetworks.h"

namespace {

class Prompts : public TestWorld {
protected:
    void SetUp() override { Tesk::UserDataProgress::Bind(); }
};

TEST_F(Prompts, TheConsentGateMovesOnWithoutOverwritingARefusal) {
    Tesk::GDPR::SetConsent(false);
    auto* gate = Make("Gate");
    auto* next = Make("Next");
    next->SetActive(false);
    auto* g = gate->AddComponent<Tesk::GDPR>();
    g->nextPreload = next;
    g->nextScene = "";   // stays here: only the move on is looked at
    EXPECT_FALSE(Tesk::GDPR::Consent()) << "the refusal stands";
    Seconds(0.25f);
    EXPECT_TRUE(next->activeSelf()) << "0.2 s later it moves on";
    EXPECT_EQ(engine::Prefs::Current().GetInt(Tesk::GDPR::ConsentKey, -1), 0);
}

TEST_F(Prompts, TheRatePopupComesOnTheCallBeforeItsTargetAndNeverAgainOnceRated) {
    auto* popup = RatePopup::Instance();
    ASSERT_NE(popup, nullptr);
    int callbacks = 0;
    std::vector<bool> shown;
    for (int call = 1; call <= 5; ++call) {
        shown.push_back(popup->ShowIfAvailable([&] { ++callbacks; }, false));
        if (popup->IsShowing()) popup->OnClickCloseButton();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(callbacks, 5) << "every way out runs the callback once";

    // The top star and the rate button hand over to the review, which rates the game once done.
    ASSERT_TRUE(popup->ShowIfAvailable(nullptr, true));
    popup->OnClickStartButton(static_cast<int>(popup->rateStars.size()) - 1);
    popup->OnClickRateButton();
    EXPECT_TRUE(AdsManager::PauseInsideApp()) << "leaving for the review shows no resume ad";
    Seconds(2);
    EXPECT_TRUE(RatePopup::Rated()) << "no stage: the review sheet finishes at once";
    RatePopup::currentSessionCount() = 3;
    EXPECT_FALSE(popup->ShowIfAvailable(nullptr, false)) << "rated: never again";
}

TEST_F(Prompts, ALowerStarJustClosesAndASecondReviewRequestWhileOneRunsIsIgnored) {
    auto* popup = RatePopup::Instance();
    ASSERT_TRUE(popup->ShowIfAvailable(nullptr, true));
    popup->OnClickStartButton(2);
    popup->OnClickRateButton();
    EXPECT_FALSE(popup->IsShowing());
    Seconds(2);
    EXPECT_FALSE(RatePopup::Rated());

    auto* stage = AdStageView::Instance();   // the desktop's review dialog, waiting for "Done"
    ASSERT_NE(stage, nullptr);
    int first = 0, second = 0;
    auto* review = Tesk::InAppReview::Instance();
    review->RequestNativeReview([&] { ++first; });
    review->RequestNativeReview([&] { ++second; });
    Seconds(1.5f);
    ASSERT_TRUE(stage->ReviewShowing());
    stage->reviewDone->onClick.Invoke();
    Seconds(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    services::AdNetworks::Instance().Review().requestError = "PLAY_STORE_NOT_FOUND";
    review->RequestNativeReview([&] { ++first; });
    Seconds(1.5f);
    EXPECT_EQ(first, 1) << "an error ends it without the callback";
    EXPECT_TRUE(log.HasError("[IAR] PLAY_STORE_NOT_FOUND"));
}

TEST_F(Prompts, TheRewardButtonFollowsReadinessOnlyWhileActive) {
    AdsManager::Instance();
    auto* panel = Make("Panel");
    auto* watch = Make("Watch", panel);
    watch->AddComponent<engine::ui::Button>();
    auto* mask = Make("Mask", watch);
    auto* button = watch->AddComponent<RewardAdButton>();
    button->disableMask = mask;
    Frames(1);
    EXPECT_FALSE(button->button->interactable) << "off at first: no ad is ready";
    EXPECT_TRUE(mask->activeSelf());
    panel->SetActive(false);
    AdsManager::Instance()->RewardVideoAvailable();
    panel->SetActive(true);
    EXPECT_FALSE(button->button->interactable) << "inactive when the ad came: unchanged";
    AdsManager::Instance()->RewardVideoAvailable();
    EXPECT_TRUE(button->button->interactable);
    EXPECT_FALSE(mask->activeSelf());
    button->button->onClick.Invoke();
    EXPECT_FALSE(button->button->interactable) << "tapped while none is ready: off";
}

TEST_F(Prompts, TheBannerSpacerIsZeroWithoutABannerAndTheDensityConversionsTruncate) {
    AdsManager::Instance();
    auto* spacer = Make("Spacer");
    auto* listener = spacer->AddComponent<BannerAdListener>();
    listener->bonusDelta = 20;
    Frames(1);
    EXPECT_EQ(engine::ui::RectTransform::Of(*spacer).sizeDelta.y, 0) << "not bonusDelta";
    listener->OnBannerHeightChanged(Tesk::Api::Ads::Mediation::admob, 100);
    EXPECT_EQ(engine::ui::RectTransform::Of(*spacer).sizeDelta.y, 120);

    using Tesk::Api::Ads::AdsExtension;
    EXPECT_EQ(AdsExtension::PixelToDp(300, 480), 100);
    EXPECT_EQ(AdsExtension::DpToPixel(50, 420), 131);
}

}  // namespace
