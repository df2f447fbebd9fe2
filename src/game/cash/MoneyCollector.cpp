/*
 * Moves the player's picked-up or spent amounts into and out of the saved cash, and filters what a
 * touch may collect.
 */
#include "game/cash/MoneyCollector.h"

#include "app/UserData.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/world/Tags.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(MoneyCollector);

void MoneyCollector::CollectMoney(uint64_t value) {
    Tesk::UserData::SetCash(Tesk::UserData::CurrentCash() + value, true);
    // Sent after the cash is set, so the event follows the change it reports.
    Tesk::EventDispatcher::Instance()->Dispatch(EventDefine::OnCashCollected{value});
}

void MoneyCollector::SpendMoney(uint64_t value) {
    const uint64_t cash = Tesk::UserData::CurrentCash();
    Tesk::UserData::SetCash(cash > value ? cash - value : 0, true);  // never wraps to a fortune
}

void MoneyCollector::Touch(engine::SceneObject* other) {
    // Returning before the base sees the object leaves the booster uncollected here.
    if (other && other->CompareTag(Tags::BoosterCollectable)) return;
    ACollector::Touch(other);
}

}  // namespace Halvane::Brumalo
