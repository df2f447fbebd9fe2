/*
 * Runs a floor booster's stay and turns a player's stand into an offer and then its effect.
 * Enabling the object starts the stay; OnCollected notes the collector and opens the panel, whose
 * callback leads to OnRemove. Expiry and taking both end by deactivating the object, so OnDisable
 * orders the return for either.
 */
#include "game/progression/BoosterCollectable.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/Time.h"
#include "game/EventDefine.h"
#include "game/progression/BoosterCollector.h"
#include "game/ui/OfferPanel.h"
#include "game/ui/UICtrl.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(BoosterCollectable);

void BoosterCollectable::Bind(engine::FieldBinder& b) {
    ACollectable::Bind(b);
    b.Field("model", model);
    b.Field("boosterType", type);   // "type" names the component in scene files
    b.Field("titlePopup", titlePopup);
    b.Field("content", content);
    b.Field("useTimeM", useTimeM);
    b.Field("avatar", avatar);
}

void BoosterCollectable::OnStart() { gameObject().tag = BoosterCollectableTag; }

void BoosterCollectable::OnEnable() {
    gameObject().tag = BoosterCollectableTag;
    // showTimeS is read here, so SetValue has to run before the object is activated.
    showingTime = showTimeS;
    StartRoutine(CountDown());
}

engine::Routine BoosterCollectable::CountDown() {
    while (showingTime > 0) {
        co_await engine::NextFrame();
        showingTime -= engine::Time::deltaTime();
    }
    gameObject().SetActive(false);
}

void BoosterCollectable::OnDisable() {
    Tesk::EventDispatcherExtension::Dispatch(this, EventDefine::OrderToCallShowBoosterOffer{type});
}

bool BoosterCollectable::OnCollected(ICollector* by) {
    // Another kind of collector leaves this null; OnRemove then skips the ride, while money is
    // still credited, since CollectMoney is static.
    collector = dynamic_cast<BoosterCollector*>(by);
    ShowPopup();
    return true;
}

void BoosterCollectable::ShowPopup() {
    auto* ui = UICtrl::Existing();
    auto* panel = ui ? ui->Get<OfferPanel>() : nullptr;
    if (!panel) return;
    panel->SetPanelInfo(titlePopup, content, value, useTimeM, avatar, [](BoosterCollectable* b) {
        if (b) b->OnRemove(b);
    }, this);
    ui->Show<OfferPanel>(true, {}, true, true);
}

void BoosterCollectable::OnRemove(BoosterCollectable* target) {
    if (type == BoosterType::Transport) {
        if (collector) collector->SpeedUp(value, useTimeM);
    } else {
        BoosterCollector::CollectMoney(value);
    }
    // Otherwise the flag would stay set until the player leaves a booster, and the next offer
    // could not open from a stand.
    if (collector) collector->SetCollected(false);
    if (target) target->gameObject().SetActive(false);
}

bool BoosterCollectable::UseCash() { return collector && collector->SpendCash(value); }

void BoosterCollectable::LoadVisual(const std::string& templatePath) {
    if (!model) return;
    // The old look goes before the new one is added under the same parent, so the two are not
    // shown together.
    if (auto* first = model->GetChild(0)) engine::Destroy(&first->gameObject());
    engine::SceneFile::InstantiateTemplate(templatePath, model.Get());
}

void BoosterCollectable::SetValue(uint64_t valueBonus, float showTime) {
    value = valueBonus;
    showTimeS = showTime;
}

}  // namespace Halvane::Brumalo
