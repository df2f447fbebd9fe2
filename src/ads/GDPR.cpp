/*
 * Leads the player from the first scene to the next. There are two ways in: the timer OnCreate
 * starts, and the pop-up's buttons, which go through OnClick. Both end in NextPreload, which swaps
 * the pop-up for the next object and schedules LoadNextScene.
 */
#include "ads/GDPR.h"

#include "ads/AdmobSettings.h"
#include "ads/AdsManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/Prefs.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "tesk/Excutor.h"
#include "tesk/remote/RemoteConfig.h"

namespace Tesk {

[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<GDPR>("Tesk.GDPR");

bool GDPR::IsFirstInstall = false;

namespace {
// Wrapping the event gives it a type of its own to be looked up by in the engine's slots.
struct ConsentEvent {
    engine::ui::UiEvent<bool> event;
};
}  // namespace

engine::ui::UiEvent<bool>& GDPR::onConsentCallback() { return engine::Engine::Instance().slots().Get<ConsentEvent>().event; }

// With nothing stored this reads as consent; any stored value other than 1 reads as refusal.
bool GDPR::Consent() { return engine::Prefs::Current().GetInt(ConsentKey, 1) == 1; }
void GDPR::SetConsent(bool consent) { engine::Prefs::Current().SetInt(ConsentKey, consent ? 1 : 0); }

void GDPR::RegisterRemoteSwitches(RemoteConfig& config) {
    auto* admob = Api::Ads::AdmobSettings::Instance();
    // The settings asset supplies the default, or false when there is none.
    config.AddDefault("ad_log_enable", admob ? admob->EnableLog : false);
    config.GetBoolAsync("ad_log_enable", [](bool on) {
        // The settings are looked up again here, since the answer may come later. The facade is
        // told only if it already exists.
        if (auto* a = Api::Ads::AdmobSettings::Instance()) a->EnableLog = on;
        if (AdsManager::Initialized()) AdsManager::Instance()->SetLogEnable(on);
    });
    config.AddDefault("ad_test_enable", admob ? admob->UseTestAd : false);
    config.GetBoolAsync("ad_test_enable", [](bool on) {
        if (auto* a = Api::Ads::AdmobSettings::Instance()) a->UseTestAd = on;
    });
}

void GDPR::OnCreate() {
    if (popUp) popUp->SetActive(false);
    Excutor::Instance()->Preload();
    auto* config = RemoteConfig::Instance();
    config->Preload();
    RegisterRemoteSwitches(*config);
    if (HasConsent()) Invoke("NextPreload", LeaveDelay, [this] { NextPreload(); });
}

void GDPR::OnStart() {
    engine::Ref<GDPR> self(this);
    if (btnY) btnY->onClick.AddListener([self] {
        if (self) self->OnClickYes();
    });
    if (btnN) btnN->onClick.AddListener([self] {
        if (self) self->OnClickNo();
    });
}

void GDPR::OnClick(bool accept) {
    // Stored before the event is raised, so a listener that calls Consent() sees the new answer.
    SetConsent(accept);
    onConsentCallback().Invoke(accept);
    // Without a pop-up there is no shrinking to wait for.
    if (!popUp) {
        NextPreload();
        return;
    }
    // The gate may be destroyed during the tween, so its completion checks the Ref first.
    engine::Ref<GDPR> self(this);
    engine::Tween::Scale(popUp->transform(), 0.0f, ShrinkSeconds).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (self) self->NextPreload();
    });
}

void GDPR::NextPreload() {
    if (popUp) popUp->SetActive(false);
    if (nextPreload) nextPreload->SetActive(true);
    // The load thus starts 0.3 s after creation on the timer, or 0.6 s after a click with a
    // pop-up.
    Invoke("LoadNextScene", LoadDelay, [this] { LoadNextScene(); });
}

void GDPR::LoadNextScene() { engine::SceneFile::LoadScene(nextScene); }

void GDPR::Bind(engine::FieldBinder& b) {
    b.Field("btnY", btnY);
    b.Field("btnN", btnN);
    b.Field("popUp", popUp);
    b.Field("nextPreload", nextPreload);
    b.Field("nextScene", nextScene);
}

}  // namespace Tesk
