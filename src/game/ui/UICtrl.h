#pragma once
// The game's screen stack, over the screens authored under it in the inn: the in-game screen (the
// HUD, shown from the start and never in the stack's order, so the back key never closes it) and
// the panels opened over it, and the home screen, which stays open around the inn. It adds to the
// stack's rules (app/screens/HUD.h) only Close, which the game's panels use to close themselves,
// and BackToHome.
#include "app/screens/HUD.h"

namespace Halvane::Brumalo {

class UICtrl : public Tesk::HUD<UICtrl> {
public:
    // Closes `panel`: on top, as the back key does (the one below shows again); further down, it
    // only leaves the order. A panel that closes itself from a late callback (an advertisement's)
    // so never closes another panel opened meanwhile.
    void Close(Tesk::Frame& panel, bool anim);
    // The scene's stack; none in a world without one (where Instance would make an empty one).
    static UICtrl* Existing() { return Initialized() ? Instance() : nullptr; }
    // Whether an S is among its screens (asked without the error line Get logs for a missing one).
    template <class S> bool HasPanel() const {
        for (auto& f : frames)
            if (dynamic_cast<S*>(f.Get())) return true;
        return false;
    }

    void OnStart() override {}
    // Closes the top screen and clears the selection bar's selection (the skin shop's exit).
    void BackToHome();

protected:
    void OnAwake() override {}
};

}  // namespace Halvane::Brumalo
