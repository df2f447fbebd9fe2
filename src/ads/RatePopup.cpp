/*
 * Counts the requests to show the pop-up, decides whether this one may, and runs it from the first
 * star tap to closing. ShowIfAvailable stores the caller's callback first; a refusal runs it at
 * once, a shown pop-up keeps it until OnClickCloseButton. The star and rate buttons meet in
 * OnClickRateButton, which itself ends in OnClickCloseButton. The switch, the target and the count
 * live in an engine slot and not in the component, so the static accessors work without an
 * instance.
 */
#include "ads/RatePopup.h"

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "ads/InAppReview.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "tesk/SecureData.h"
#include "tesk/remote/RemoteConfig.h"

ENGINE_REGISTER_COMPONENT(RatePopup);

namespace {
struct RateState {
    bool canShow = true;
    int showAt = 5;
    int calls = 0;
};
RateState& State() { return engine::Engine::Instance().slots().Get<RateState>(); }
const engine::Color Lit{1, 1, 1, 1};
}  // namespace

// These accessors return references into the slot, so assigning to the result changes the shared
// state.
bool& RatePopup::CanShow() { return State().canShow; }
int& RatePopup::showAtSesionTimes() { return State().showAt; }
int& RatePopup::currentSessionCount() { return State().calls; }

bool RatePopup::Rated() { return Tesk::Core::Data::SecureData::HasKey(RatedKey); }
void RatePopup::SetRated() { Tesk::Core::Data::SecureData::SetBool(RatedKey, true); }

// The values now in force are registered as the defaults, so the built-in numbers are written down
// only in RateState.
void RatePopup::RegisterRemoteSwitches(Tesk::RemoteConfig& config) {
    config.AddDefault("rating_popup", CanShow());
    config.GetBoolAsync("rating_popup", [](bool on) { CanShow() = on; });
    config.AddDefault("rating_location", static_cast<int32_t>(showAtSesionTimes()));
    config.GetLongAsync("rating_location", [](int64_t at) { showAtSesionTimes() = static_cast<int>(at); });
}

void RatePopup::OnAwake() {
    if (auto* config = Tesk::RemoteConfig::Instance()) RegisterRemoteSwitches(*config);
    if (mainPopup) mainPopup->SetActive(false);
}

// The listeners hold a Ref and test it before use, so a click that comes after the pop-up is gone
// does nothing. Each star's listener copies its own i, which becomes the index of the chosen star.
void RatePopup::OnStart() {
    engine::Ref<RatePopup> self(this);
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->OnClickCloseButton();
    });
    if (rateButton) rateButton->onClick.AddListener([self] {
        if (self) self->OnClickRateButton();
    });
    for (size_t i = 0; i < rateStars.size(); ++i) {
        if (!rateStars[i]) continue;
        auto* button = rateStars[i]->gameObject().GetComponent<engine::ui::Button>();
        if (button) button->onClick.AddListener([self, i] {
            if (self) self->OnClickStartButton(static_cast<int>(i));
        });
    }
}

void RatePopup::OnEnable() { ResetStars(); }

// Besides greying the stars it makes their buttons tappable again, which undoes the lock
// OnClickStartButton sets when there is no rate button.
void RatePopup::ResetStars() {
    for (auto& star : rateStars) {
        if (!star) continue;
        star->color = grayScale;
        if (auto* button = star->gameObject().GetComponent<engine::ui::Button>()) button->interactable = true;
    }
}

// Each call counts, even a refused or forced one. forceShow passes over the rated and count checks
// but not CanShow.
bool RatePopup::ShowIfAvailable(std::function<void()> callback, bool forceShow) {
    const int count = ++currentSessionCount();
    engine::Log::Debug(fmt::format("Rate Popup CanShow={0}: sesstionTimes={1}, target={2}", CanShow(), count, showAtSesionTimes()));
    onCloseCallback = std::move(callback);
    if (!CanShow()) {
        if (auto close = std::exchange(onCloseCallback, nullptr)) close();
        return false;
    }
    if (!forceShow) {
        // With a target of 5, only the call that brings the count to 4 passes; the fifth and later
        // ones are refused.
        if (Rated() || count != showAtSesionTimes() - 1) {
            if (auto close = std::exchange(onCloseCallback, nullptr)) close();
            return false;
        }
        engine::Log::Debug(fmt::format("Rate Popup Show sesstionTimes={0}, target={1}", count, showAtSesionTimes()));
    }
    if (mainPopup) mainPopup->SetActive(true);
    ResetStars();
    // Clears the choice of an earlier showing; the rate button stays untappable until a star is
    // tapped.
    starSelectedIdx = -1;
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (rateButton) rateButton->interactable = false;
    Invoke("ShowCloseButton", CloseButtonDelay, [this] { ShowCloseButton(); });
    return true;
}

void RatePopup::ShowCloseButton() {
    if (closeButton) closeButton->gameObject().SetActive(true);
}

void RatePopup::OnClickStartButton(int index) {
    starSelectedIdx = index;
    // A rate button that exists but is hidden counts as absent, so the choice then confirms
    // itself.
    const bool withRate = rateButton && rateButton->gameObject().activeInHierarchy();
    for (size_t j = 0; j < rateStars.size(); ++j) {
        if (!rateStars[j]) continue;
        // Without a rate button the first tap is final: the stars are locked so that a second tap
        // cannot change the choice during the delay.
        if (!withRate)
            if (auto* button = rateStars[j]->gameObject().GetComponent<engine::ui::Button>()) button->interactable = false;
        // Index 2 lights stars 0, 1 and 2 and greys the rest.
        rateStars[j]->color = index < static_cast<int>(j) ? grayScale : Lit;
    }
    if (withRate) rateButton->interactable = true;
    else Invoke("OnClickRateButton", 1, [this] { OnClickRateButton(); });
}

void RatePopup::OnClickRateButton() {
    // Indexes start at 0, so with five stars only index 4 asks for the review.
    if (starSelectedIdx >= static_cast<int>(rateStars.size()) - 1) {
        AdsManager::SetPauseInsideApp(true);
        Tesk::InAppReview::Instance()->RequestNativeReview([] { SetRated(); });
    }
    OnClickCloseButton();
}

void RatePopup::OnClickCloseButton() {
    // The exchange empties the member before the call, so a second close, or one made from inside
    // the callback, finds nothing to run. The callback runs while the pop-up is still active.
    if (auto close = std::exchange(onCloseCallback, nullptr)) close();
    if (mainPopup) mainPopup->SetActive(false);
}

void RatePopup::Bind(engine::FieldBinder& b) {
    b.Field("appleStoreId", appleStoreId);
    b.Field("mainPopup", mainPopup);
    b.Field("rateButton", rateButton);
    b.Field("closeButton", closeButton);
    b.Field("rateStars", rateStars);
}
