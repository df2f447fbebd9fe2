/*
 * Looks at the ad stage once per Update and answers what it shows by tapping its buttons: consent
 * first, then the review dialog, then a full-screen ad. Nothing is remembered between calls but
 * the counts.
 */
#include "frontend/headless/AdWatcher.h"

#include "ads/AdStageView.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace frontend {
namespace {

// A tap on the middle of the button as it is laid out now, as a finger makes it.
void Tap(engine::ui::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return;
    auto& ui = engine::ui::UiSystem::Instance();
    // Layout runs first so that the rectangle is current. Press and release share one pointer id
    // and one point, to make a single tap.
    ui.Layout();
    const auto r = engine::ui::RectTransform::Of(button->gameObject()).ScreenRect();
    const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    ui.PointerDown(7, middle);
    ui.PointerUp(7, middle);
}

}  // namespace

void AdWatcher::Update() {
    if (!AdStageView::Initialized()) return;
    auto* stage = AdStageView::Instance();
    if (stage->ConsentShowing()) {
        ++consentAnswers;
        Tap(acceptsConsent ? stage->acceptButton.Get() : stage->refuseButton.Get());
    }
    if (stage->ReviewShowing()) Tap(stage->reviewDone.Get());
    if (!stage->FullScreenShowing()) return;
    if (!watchesAds) {
        ++closedEarly;
        Tap(stage->closeButton.Get());
        return;
    }
    // An ad being watched is left alone, frame after frame, until no seconds remain.
    if (stage->SecondsLeft() > 0) return;
    ++watched;
    if (stage->Rewarded()) ++rewardedWatched;
    Tap(stage->closeButton.Get());
}

}  // namespace frontend
