#include "game/ui/UICtrl.h"

#include "engine/ComponentRegistry.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UICtrl);

void UICtrl::Close(Tesk::Frame& panel, bool anim) {
    if (Top() == &panel) HideCurrent(anim, {}, true);
    else HideFrame(&panel, anim, {});
}

}  // namespace Halvane::Brumalo
