/*
 * Forwards play events and purchases to the tracking facade. OnCreate subscribes to the start and
 * level-up events, whose handlers report the current sakura level as the play level.
 * ReportPurchase is static and needs no PlayTracking object; like the handlers, it does nothing
 * when there is no Tracking instance.
 */
#include "game/progression/PlayTracking.h"

#include "analytics/Tracking.h"
#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "game/EventDefine.h"
#include "game/catalogue/GameData.h"
#include "game/GameEnums.h"
#include "game/progression/AUpgrade.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(PlayTracking);

using Tesk::UserData;

void PlayTracking::OnCreate() {
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnStartGame>(this, &PlayTracking::OnStartGame);
    Tesk::EventDispatcherExtension::AddListener<EventDefine::OnUpLevel>(this, &PlayTracking::OnUpLevel);
}

void PlayTracking::OnStartGame() {
    if (auto* tracking = Tracking::Instance()) tracking->LogLevelStart(static_cast<int>(UserData::CurrentSakuraLevel()));
}

void PlayTracking::OnUpLevel() {
    auto* tracking = Tracking::Instance();
    if (!tracking) return;
    // The finished level is closed before SetLevel stores the new one, and the new one is started
    // last, so completions and starts alternate.
    tracking->LogLevelCompleted(true);
    const auto level = static_cast<int>(UserData::CurrentSakuraLevel());
    UserData::SetLevel(level);
    tracking->LogLevelStart(level);
}

void PlayTracking::ReportPurchase(const AUpgrade& point) {
    auto* tracking = Tracking::Instance();
    if (!tracking) return;
    // point.id and point.lv must still name the level just bought, as both the lookup and the
    // report use them. When the catalogue has no such entry, the price falls back to the point's
    // InitMoney().
    const auto* bought = GameData::Instance()->GetObject(point.id, point.lv);
    tracking->LogEvent(PurchaseEvent,
                       Tracking::ParameterBuilder::Create("id", point.id)
                           .Add("level", point.lv)
                           .Add("type", NameOf(point.type))
                           .Add("price", bought ? bought->unlockCost : point.InitMoney()),
                       Tracking::Service::AllExceptAppsFlyerAndFacebook);
}

}  // namespace Halvane::Brumalo
