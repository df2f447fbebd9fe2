/*
 * Pays a cash object's value to whoever picks it up, if that is a money collector, then takes the
 * amount off the lying-cash record and plays the sound.
 */
#include "game/cash/CashObject.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/cash/LyingCash.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(CashObject);

bool CashObject::OnCollected(ICollector* collector) {
    auto* money = dynamic_cast<IMoneyCollector*>(collector);
    // Tested before the base runs, so that another kind of collector doesn't use up the pick-up.
    if (!money) return false;
    // The base refuses a second collector in the same step, so the value is paid once.
    if (!ACollectable::OnCollected(collector)) return false;
    money->CollectMoney(value);
    // Cash sorted onto a pile was lifted then and is worth 0 since.
    if (value) LyingCash::Lifted(value);
    if (auto* sfx = Tesk::SFX::Instance()) {
        sfx->PlaySound(Tesk::SoundEvent::CollectMoney, 1, false, false);
        sfx->Vibrate(false);
    }
    return true;
}

void CashObject::OnEnable() { rb = GetComponent<engine::Body>(); }

void CashObject::Bind(engine::FieldBinder& b) {
    ACollectable::Bind(b);
    b.Field("value", value);
    b.Field("throwDistance", throwDistance);
}

}  // namespace Halvane::Brumalo
