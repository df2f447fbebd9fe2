/*
 * Shows gains in the world by creating objects from templates: a collected-cash event leads to a
 * popup with the amount, and BurstAt places a burst at a given point.
 */
#include "game/ui/GainPopups.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "app/currency/StringUtils.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(GainPopups);

void GainPopups::Bind(engine::FieldBinder& b) {
    b.Field("popupTemplate", popupTemplate);
    b.Field("burstTemplate", burstTemplate);
    b.Field("height", height);
}

void GainPopups::OnCreate() { Tesk::EventDispatcherExtension::AddListener(this, &GainPopups::OnCollected); }

// The cash a pile sends flying afterwards is worth nothing: only what was added shows.
void GainPopups::OnCollected(const EventDefine::OnCashCollected& e) {
    if (e.amount > 0) Popup(e.amount);
}

void GainPopups::Popup(uint64_t amount) {
    // The popup is created without a parent at the character's present position, so it stays there
    // when the character walks on.
    const engine::Vector3 at = transform().position() + engine::Vector3{0, height, 0};
    auto* popup = engine::SceneFile::InstantiateTemplate(popupTemplate, nullptr, at, engine::Quaternion::Identity());
    if (!popup) return;
    if (auto* label = popup->GetComponentInChildren<engine::ui::Label>()) label->SetText("+" + StringUtils::ToDotCurrency(amount));
}

// The new object is not kept; with a Burst component on the template, it removes itself when its
// animation ends.
void GainPopups::BurstAt(engine::Vector3 where) {
    engine::SceneFile::InstantiateTemplate(burstTemplate, nullptr, where, engine::Quaternion::Identity());
}

}  // namespace Halvane::Brumalo
