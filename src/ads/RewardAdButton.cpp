/*
 * Keeps a button's tappable state and its disable mask in step with whether a rewarded video is
 * ready. OnCreate wires the taps, OnStart subscribes to the ads manager and sets the first state,
 * and OnDestroy ends the subscription. Later changes come from the availability event, from a tap
 * that finds no video, or from a caller of SetEnable, and they end in TurnOnInteractable or
 * TurnOffInteractable.
 */
#include "ads/RewardAdButton.h"

#include "ads/AdsManager.h"
#include "app/overlays/NoticeText.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

ENGINE_REGISTER_COMPONENT(RewardAdButton);

void RewardAdButton::OnCreate() {
    // A button bound from the asset wins; the lookup only fills an empty field.
    if (!button) button = gameObject().GetComponent<engine::ui::Button>();
    engine::Ref<RewardAdButton> self(this);
    if (button) button->onClick.AddListener([self] {
        if (self) self->TurnOffIfAdNotReady();
    });
    if (disableMask)
        if (auto* maskButton = disableMask->GetComponent<engine::ui::Button>()) maskButton->onClick.AddListener([self] {
            if (self) self->ShowNoticeAdNotReady();
        });
}

void RewardAdButton::OnStart() {
    if (AdsManager::Initialized()) {
        auto* ads = AdsManager::Instance();
        engine::Ref<RewardAdButton> self(this);
        // The id is kept for OnDestroy, where 0 means that no subscription was made.
        availableListener = ads->onRewardVideoAvailable.AddListener([self] {
            if (self) self->TurnOnInteractable();
        });
        // A video that loaded before the subscription may raise no further event, so readiness is
        // also asked for directly. The return keeps autoTurnOffAtFirst from undoing it.
        if (ads->HasRewardVideo()) {
            TurnOnInteractable();
            return;
        }
    } else {
        engine::Log::Debug("Ads is not initialize. You should preload ads first.");
    }
    if (autoTurnOffAtFirst) TurnOffInteractable();
}

void RewardAdButton::OnDestroy() {
    // Checks Initialized() again because the ads manager may have gone before this button.
    if (availableListener && AdsManager::Initialized()) AdsManager::Instance()->onRewardVideoAvailable.RemoveListener(availableListener);
}

void RewardAdButton::SetEnable(bool interactable) {
    if (interactable) TurnOnInteractable();
    else TurnOffInteractable();
}

void RewardAdButton::TurnOnInteractable() {
    // A call made while the object is inactive is dropped, not remembered for later.
    if (!gameObject().activeInHierarchy()) return;
    if (button) button->interactable = true;
    if (disableMask) disableMask->SetActive(false);
}

void RewardAdButton::TurnOffInteractable() {
    if (!gameObject().activeInHierarchy()) return;
    if (button) button->interactable = false;
    if (disableMask) disableMask->SetActive(true);
    if (arrowImg) arrowImg->SetActive(false);
}

void RewardAdButton::TurnOffIfAdNotReady() {
    // An ads manager that is not initialised counts as having no video.
    if (!AdsManager::Initialized() || !AdsManager::Instance()->HasRewardVideo()) TurnOffInteractable();
}

void RewardAdButton::ShowNoticeAdNotReady() {
    if (auto* notice = NoticeText::Instance()) notice->ShowNotice(NotAvailable, false);
}

void RewardAdButton::Bind(engine::FieldBinder& b) {
    b.Field("disableMask", disableMask);
    b.Field("autoTurnOffAtFirst", autoTurnOffAtFirst);
    b.Field("arrowImg", arrowImg);
    b.Field("button", button);
}
