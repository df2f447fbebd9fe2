#pragma once
// The consent gate of the first scene. It never asks for advertising consent itself (the AdMob
// adapter does, through the consent service): when created it hides its pop-up, makes the
// executor and remote configuration, registers "ad_log_enable" and "ad_test_enable" (the ad log
// and AdMob's sample units), and 0.2 s later moves on: hides the pop-up, shows `nextPreload`, and
// 0.1 s after that loads the next scene. Its own pop-up (OnClickYes / OnClickNo) stores the
// plain preference "GDPR" (1 consent, 0 refusal), raises onConsentCallback, shrinks away in 0.5 s
// and moves on.
// HasConsent answers true, so the gate always moves on, but it writes nothing: storing 1 there
// would overwrite a refusal the player gave with a consent never given.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace Tesk {

class RemoteConfig;

class GDPR : public engine::Component {
public:
    static constexpr const char* ConsentKey = "GDPR";
    static constexpr float LeaveDelay = 0.2f, LoadDelay = 0.1f, ShrinkSeconds = 0.5f;

    engine::Ref<engine::ui::Button> btnY, btnN;
    engine::Ref<engine::SceneObject> popUp, nextPreload;
    std::string nextScene = "Inn";   // the scene of build index 1

    static engine::ui::UiEvent<bool>& onConsentCallback();
    static bool IsFirstInstall;

    static void RegisterRemoteSwitches(RemoteConfig& config);
    static bool HasConsent() { return true; }
    static bool Consent();               // stored value (default 1) equals 1
    static void SetConsent(bool consent);
    void OnClickYes() { OnClick(true); }
    void OnClickNo() { OnClick(false); }
    void OnClick(bool acceptConsent);
    void NextPreload();
    void LoadNextScene();

    void OnCreate() override;
    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Tesk
