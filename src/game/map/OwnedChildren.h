#pragma once
// For the facilities that restore their own staff at start: calls `restore` with every component
// of type T below `owner` (inactive ones too) whose Info.id the inventory owns as `type`, in the
// inventory's order.
#include "app/UserData.h"
#include "engine/Component.h"
#include "game/GameEnums.h"

namespace Halvane::Brumalo {

template <class T, class Restore>
void ForEachOwnedChild(const engine::Component& owner, ObjectType type, Restore restore) {
    const auto children = owner.GetComponentsInChildren<T>(true);
    for (const auto& owned : Tesk::UserData::Inventory().unlocked) {
        if (owned.type != type) continue;
        for (T* child : children)
            if (child->Info.id == owned.id) {
                restore(*child, owned);
                break;
            }
    }
}

}  // namespace Halvane::Brumalo
