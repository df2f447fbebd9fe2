/*
 * Box() is asked on every call, so a subclass may find its box late; without one, interaction
 * counts as disabled and switching does nothing.
 */
#include "game/world/BoxInteraction.h"

namespace Halvane::Brumalo {

bool BoxInteraction::IsInteractEnable() const {
    const engine::BoxCollider* box = Box();
    return box && box->enabled();
}

void BoxInteraction::EnableInteract() {
    if (auto* box = Box()) box->SetEnabled(true);
}

void BoxInteraction::DisableInteract() {
    if (auto* box = Box()) box->SetEnabled(false);
}

}  // namespace Halvane::Brumalo
