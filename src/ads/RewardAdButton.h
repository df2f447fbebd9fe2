#pragma once
// On a screen's watch-ad button: tappable only while a rewarded video is ready. When created it
// finds the button on its object; a tap while none is ready switches it off (the screen's own
// handler still asks for the ad, and the ads facade says "AD NOT AVAILABLE!"), and a tap on
// the disable mask says so too. When it first runs it follows onRewardVideoAvailable (on again
// when one loads) and starts on when one is ready, else off when autoTurnOffAtFirst. On and off
// change nothing while its object is inactive.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class RewardAdButton : public engine::Component {
public:
    static constexpr const char* NotAvailable = "AD NOT AVAILABLE!";

    engine::Ref<engine::SceneObject> disableMask;
    bool autoTurnOffAtFirst = true;
    engine::Ref<engine::SceneObject> arrowImg;
    engine::Ref<engine::ui::Button> button;

    void SetEnable(bool interactable);
    void TurnOnInteractable();
    void TurnOffInteractable();
    void TurnOffIfAdNotReady();
    void ShowNoticeAdNotReady();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Bind(engine::FieldBinder& binder) override;

private:
    int availableListener = 0;
};
