#pragma once
// Where the simulated ad networks put things on screen (their services::AdStage), drawn in the
// UI like any screen, so the window shows it and headless runs keep it as data to tap:
//   FullScreen  a full-screen ad: what it is, a countdown (real time, so it runs with the game
//               frozen), the close button (closing before the countdown ends is closing early: a
//               rewarded ad then pays nothing), and the ad itself, whose tap is a click
//   Banner      the banner, on the bottom (or top) edge of the safe area, as tall as the ads
//               facade reports it in canvas units, so it fills the room the screens keep for it
//   Consent     the consent form: "Accept" / "Refuse"
//   Review      what the store's review sheet would do, with "Done"
// One per process, made from the template AdStageView/AdStageView on first use; it registers
// itself as the stage of the run's ad networks while it exists.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/AdStage.h"
#include "tesk/SingletonBehaviourResources.h"

class AdStageView : public Tesk::SingletonBehaviourResourcesDontDestroy<AdStageView>, public services::AdStage {
public:
    engine::Ref<engine::SceneObject> fullScreen, banner, consent, review;
    engine::Ref<engine::ui::Label> title, countdown, bannerText;
    engine::Ref<engine::ui::Button> adBody, closeButton, bannerButton, acceptButton, refuseButton, reviewDone;
    engine::Ref<engine::ui::Label> closeText;

    static std::string MissingTemplateError(const std::string& path) { return "[Ads] stage template not found at Resources/" + path; }

    // services::AdStage
    void ShowFullScreen(const FullScreen& ad, std::function<void()> clicked, std::function<void(bool)> ended) override;
    void ShowBanner(const std::string& network, const std::string& unitId, bool bottom, float height, std::function<void()> clicked) override;
    void HideBanner(const std::string& network) override;
    void ShowConsentForm(std::function<void(bool)> answered) override;
    void ShowReview(std::function<void()> done) override;

    bool FullScreenShowing() const { return fullScreen && fullScreen->activeSelf(); }
    bool ConsentShowing() const { return consent && consent->activeSelf(); }
    bool ReviewShowing() const { return review && review->activeSelf(); }
    bool BannerShowing() const { return banner && (banner->activeSelf() || bannerCovered); }
    double SecondsLeft() const { return left; }
    bool Rewarded() const { return rewarded; }

    void OnUpdate() override;
    void Bind(engine::FieldBinder& binder) override;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void OnStart() override;

private:
    void CloseFullScreen();
    void PlaceBanner();
    std::function<void()> adClicked, bannerClicked, reviewDoneAction;
    std::function<void(bool)> adEnded, consentAnswered;
    double left = 0;
    bool rewarded = false;
    bool bannerCovered = false;   // hidden under a full-screen ad, back when it closes
    std::string bannerNetwork;
};
