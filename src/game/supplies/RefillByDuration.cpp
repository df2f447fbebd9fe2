/*
 * Ties a timed refill to the dirty state of a Useable: raising the need marks the spot dirty and
 * shows the mess, and running out the timer cleans it, sparkles and dispatches CleanEvent.
 * SetClean is the quiet half of OnCompleted, so InitVisual can restore a clean spot without the
 * sparkle or the event.
 */
#include "game/supplies/RefillByDuration.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/map/MapCtrl.h"
#include "game/facilities/Room.h"
#include "game/facilities/Useable.h"
#include "tesk/EventDispatcherExtension.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(RefillByDuration);

Useable* RefillByDuration::Spot() {
    if (!useable) useable = GetComponent<Useable>();
    return useable.Get();
}

bool RefillByDuration::InCleanRoomTutorial() const { return mapCtrl && mapCtrl->IsTutorialCleanroom(); }

void RefillByDuration::OnStart() {
    ARefillable::OnStart();
    if (auto* spot = Spot(); spot && spot->Status == ObjectStatus::Dirty) SetNeedRefill();
    if (instruction && !mapCtrl) mapCtrl = engine::Engine::Instance().FindObjectOfType<MapCtrl>();
}

void RefillByDuration::SetNeedRefill() {
    // The base ignores a repeated request, but the lines after it run again, so the animation and
    // the spot's dirty state are set at each call.
    ARefillable::SetNeedRefill();
    if (instruction && InCleanRoomTutorial()) instruction->SetActive(true);
    if (animator) animator->Play(UntidyingState);
    if (auto* spot = Spot()) spot->SetDirty();
    if (attachObject) attachObject->SetActive(true);
}

void RefillByDuration::OnCompleted() {
    ARefillable::OnCompleted();
    EndCooldown();
    if (instruction && InCleanRoomTutorial()) instruction->SetActive(false);
    if (sparkle) {
        sparkle->SetActive(true);
        Invoke("HideSparkle", SparkleTime, [this] {
            if (sparkle) sparkle->SetActive(false);
        });
    }
    SetClean();
    EventDefine::CleanEvent cleaned;
    // The search starts at the parent, so a Room on this object itself is not found. Without a
    // parent inRoom keeps its default.
    if (auto* up = transform().parent()) cleaned.inRoom = up->gameObject().GetComponentInParent<Room>();
    Tesk::EventDispatcherExtension::Dispatch(this, cleaned);
}

void RefillByDuration::SetClean() {
    // The qualified call skips virtual dispatch; a plain OnCompleted() would enter the override,
    // which calls SetClean, without end. It also sets completed, so further time steps are ignored
    // until SetNeedRefill clears it.
    ARefillable::OnCompleted();
    isRefilling = false;
    needRefill = false;
    DisableInteract();
    if (animator) animator->Play(CleaningState);
    if (auto* spot = Spot()) spot->Cleaned();
    if (attachObject) attachObject->SetActive(false);
}

void RefillByDuration::InitVisual() {
    auto* spot = Spot();
    // A point with no Useable counts as clean.
    if (spot && spot->Status == ObjectStatus::Dirty) SetNeedRefill();
    else SetClean();
}

void RefillByDuration::Bind(engine::FieldBinder& b) {
    ARefillable::Bind(b);
    b.Field("sparkle", sparkle);
    b.Field("animator", animator);
    b.Field("mapCtrl", mapCtrl);
    b.Field("attachObject", attachObject);
    b.Field("instruction", instruction);
    b.Field("useable", useable);
}

}  // namespace Halvane::Brumalo
