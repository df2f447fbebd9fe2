#pragma once
// The game's screen stack, over the screens authored under it in the inn: the in-game screen (the
// HUD, shown from the start and never in the stack's order, so the back key never closes it) and
// the panels opened over it, and the home screen, which stays open around the inn. It adds nothing
// to the stack's rules (app/screens/HUD.h).
#include "app/screens/HUD.h"

namespace Halvane::Brumalo {

class UICtrl : public Tesk::HUD<UICtrl> {
public:
    void OnStart() override {}
    // Closes the top screen and clears the selection bar's selection (the skin shop's exit).
    void BackToHome();

protected:
    void OnAwake() override {}
};

}  // namespace Halvane::Brumalo
