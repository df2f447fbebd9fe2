/*
 * Wires a button to the ads policy's debugger, or removes the button's object when neither cheats
 * nor the log are enabled.
 */
#include "ads/AdsDebuggerButton.h"

#include "ads/AdsManager.h"
#include "ads/AdsPolicy.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "tesk/TeskConfig.h"

namespace Tesk::Api::Ads {

[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<AdsDebuggerButton>("Tesk.Api.Ads.AdsDebuggerButton");

void AdsDebuggerButton::OnCreate() {
    if (!TeskConfig::CheatEnable && !TeskConfig::LogEnable) {
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
        return;
    }
    if (auto* button = gameObject().GetComponent<engine::ui::Button>()) button->onClick.AddListener([] {
        if (!AdsManager::Initialized()) return;
        // The source is looked up at each click, so a later SetSource() is respected; with a
        // source other than AdsPolicy the cast gives null and nothing opens.
        if (auto* policy = dynamic_cast<AdsPolicy*>(&AdsManager::Instance()->Source())) policy->ShowDebugger();
    });
}

}  // namespace Tesk::Api::Ads
