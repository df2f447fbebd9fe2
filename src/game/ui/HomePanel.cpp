/*
 * Wires the buttons once at start, and each tap then goes out to a shared service: the UI
 * controller, the ads manager or the event dispatcher. The first two are checked for an instance
 * and the tap does nothing without one; the dispatcher is used unchecked.
 */
#include "game/ui/HomePanel.h"

#include "ads/AdsManager.h"
#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo::UI {

ENGINE_REGISTER_COMPONENT(HomePanel);

void HomePanel::OnStart() {
    if (btnSetting)
        if (auto* b = btnSetting->Button()) b->AddListener([this] { OnSetting(); }, true);
    if (btnWatchAds)
        if (auto* b = btnWatchAds->Button()) b->AddListener([this] { OnWatchAds(); }, true);
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnPlay(); });
}

void HomePanel::OnSetting() {
    if (auto* ui = UICtrl::Instance()) ui->Show<SettingPopup>(true, {}, true, true);
}

// The reward callback captures nothing of the panel, so it does not depend on the panel still
// being there. Cash is read when the callback runs, not at the tap: 250 at that moment becomes
// 350.
void HomePanel::OnWatchAds() {
    if (auto* ads = AdsManager::Instance())
        ads->ShowRewardVideo(
            GiftPlacement, [] { Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + GiftCash, true); }, {}, true);
}

void HomePanel::OnPlay() {
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    if (btnPlay) btnPlay->gameObject().SetActive(false);
}

void HomePanel::Bind(engine::FieldBinder& b) {
    Frame::Bind(b);
    b.Field("btnSetting", btnSetting);
    b.Field("btnWatchAds", btnWatchAds);
    b.Field("btnPlay", btnPlay);
}

}  // namespace Halvane::Brumalo::UI
