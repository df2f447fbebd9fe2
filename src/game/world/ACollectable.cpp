#include "game/world/ACollectable.h"

#include "engine/FieldBinder.h"
#include "engine/SceneObject.h"

namespace Halvane::Brumalo {

bool ACollectable::OnCollected(ICollector*) {
    // A second collector touching in the same step finds the volume already off.
    if (!IsInteractEnable()) return false;
    DisableInteract();
    PlayCollectVfx();
    OnCollectedCallback();
    return true;
}

void ACollectable::OnCollectedCallback() {
    Invoke("RemoveSelf", RemoveDelay, [this] { RemoveSelf(); });
}

void ACollectable::PlayCollectVfx() {
    if (mainObj) mainObj->SetActive(false);
    if (collectVfx) {
        collectVfx->SetActive(true);
        collectVfx->transform().SetParent(nullptr, true);  // the effect stays where the pick-up was
    }
}

void ACollectable::RemoveSelf() {
    if (collectVfx) {
        collectVfx->transform().SetParent(&transform(), true);
        collectVfx->SetActive(false);
    }
    AInteractable::RemoveSelf();
}

void ACollectable::Bind(engine::FieldBinder& b) {
    AInteractable::Bind(b);
    b.Field("mainObj", mainObj);
    b.Field("collectVfx", collectVfx);
}

}  // namespace Halvane::Brumalo
