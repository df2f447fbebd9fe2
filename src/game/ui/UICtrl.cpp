/*
 * Adds two ways of closing to the screen stack: one for a given panel, and one for the top screen
 * that also resets the navigation bar.
 */
#include "game/ui/UICtrl.h"

#include "engine/ComponentRegistry.h"
#include "game/ui/NavigationBar.h"

namespace Halvane::Brumalo {

ENGINE_REGISTER_COMPONENT(UICtrl);

void UICtrl::Close(Tesk::Frame& panel, bool anim) {
    if (Top() == &panel) HideCurrent(anim, {}, true);
    else HideFrame(&panel, anim, {});
}

void UICtrl::BackToHome() {
    HideCurrent(true, {}, true);
    if (auto* bar = Get<UI::NavigationBar>()) {
        bar->RefreshStateSelected();
        bar->indexBtnSelected = -1;
    }
}

}  // namespace Halvane::Brumalo
