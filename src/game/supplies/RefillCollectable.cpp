/*
 * Carries one supply item from its stand to a carrier's stack and on to where it is delivered.
 * BeCollect or BeCollectForSpecialOrder leads to Take, which leaves a cooling replacement, moves
 * the item under the carrier and keeps the removal callback. BeFill later runs that callback and
 * flies the item to its target, after which it removes itself. The collected and filled flags are
 * only ever set, so each item makes this trip once.
 */
#include "game/supplies/RefillCollectable.h"

#include "app/sound/SFX.h"
#include "app/sound/SoundEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneFile.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/facilities/Sake.h"
#include "game/world/Tags.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(RefillCollectable);

namespace {
void PlayCollectSound() {
    if (auto* sfx = Tesk::SFX::Instance()) sfx->PlaySound(Tesk::SoundEvent::CollectThing, 1, false, false);
}
}  // namespace

void RefillCollectable::OnStart() { gameObject().tag = Tags::RefillCollectable; }

void RefillCollectable::SetCDState() {
    // A repeated call leaves the running cooldown as it is, so contact with several carriers can't
    // prolong it.
    if (coolingDown) return;
    coolingDown = true;
    Invoke("EndCooldown", CDTime, [this] { coolingDown = false; });
}

void RefillCollectable::Organize(int32_t order) {
    // Replaces a flight still under way, which would otherwise land at the old height.
    engine::Tween::Kill(&transform());
    engine::Tween::MoveLocal(transform(), {0, StackStep * static_cast<float>(order), 0}, OrganizeTime);
}

void RefillCollectable::BeCollect(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemove,
                                  int32_t order, bool playSFX) {
    if (collected || coolingDown || !target) return;
    if (isForSpecialOrderThing) {
        BeCollectForSpecialOrder(target, std::move(onRemove), order, playSFX);
        return;
    }
    Take(target, std::move(onRemove), order, true);
}

void RefillCollectable::BeCollectForSpecialOrder(engine::SceneObject* target,
                                                 std::function<void(IRefillCollectable*)> onRemove, int32_t order,
                                                 bool) {
    // Checked again because this method is public and can be reached without passing through
    // BeCollect.
    if (collected || coolingDown || !target) return;
    // The station must be looked up before Take, since Take moves the item under the carrier and
    // its parents are then no longer those of the stand.
    auto* station = GetComponentInParent<Sake>();
    if (!station) station = engine::Engine::Instance().FindObjectOfType<Sake>();
    if (station) station->DisableInteract();
    Take(target, std::move(onRemove), order, false);
}

void RefillCollectable::Take(engine::SceneObject* target, std::function<void(IRefillCollectable*)> onRemove,
                             int32_t order, bool turn) {
    collected = true;
    onRemoveCallback = std::move(onRemove);
    // Must precede SetParent: the copy takes the item's present parent, position and rotation,
    // which are still those of the stand.
    MakeReplacement();
    auto& t = transform();
    t.SetParent(&target->transform(), true);
    engine::Vector3 local = t.localPosition();
    // Drops the height but keeps the sideways offset, so the item slides in and rises from the
    // stack's base. With order 2 it ends at height 0.5.
    local.y = 0;
    t.SetLocalPosition(local);
    engine::Tween::MoveLocal(t, {0, StackStep * static_cast<float>(order), 0}, CollectTime);
    if (turn) {
        engine::Vector3 angles = t.localEulerAngles();
        angles.y = CarriedYaw;
        t.SetLocalEulerAngles(angles);
    }
    DisableInteract();
    PlayCollectSound();   // whoever carries it, as the sound flag is not consulted here
}

void RefillCollectable::MakeReplacement() {
    if (refillObjectTemplate.empty()) return;
    auto& t = transform();
    auto* copy = engine::SceneFile::InstantiateTemplate(refillObjectTemplate, t.parent(), t.position(), t.rotation());
    if (!copy) return;
    if (auto* fresh = copy->GetComponent<RefillCollectable>()) fresh->SetCDState();
}

void RefillCollectable::BeFill(engine::SceneObject* target, bool) {
    if (filled || !target) return;
    filled = true;
    // Runs before the flight so that the carrier forgets the item first; a later ReOrganize would
    // otherwise kill this flight and pull the item back to a stack height.
    if (onRemoveCallback) onRemoveCallback(this);
    target->SetActive(true);
    auto& t = transform();
    engine::Tween::Kill(&t);
    t.SetParent(&target->transform(), true);
    engine::Tween::MoveLocal(t, engine::Vector3::Zero(), FillTime);
    PlayCollectSound();
    // The delay equals the flight time, so the item stays a valid object until it arrives.
    Invoke("RemoveSelf", FillTime, [this] { RemoveSelf(); });
}

void RefillCollectable::Bind(engine::FieldBinder& b) {
    AInteractable::Bind(b);
    b.Field("refillType", type);   // "type" names the component in scene files
    b.Field("refillObjectTemplate", refillObjectTemplate);
    b.Field("isForSpecialOrderThing", isForSpecialOrderThing);
    b.Field("CDTime", CDTime);
}

}  // namespace Halvane::Brumalo
