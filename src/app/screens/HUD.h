#pragma once
// The screen stack: one per game (the game's is UICtrl), a singleton over the screens authored
// under it. It shows and hides them by their class, keeps the order of the open ones so that
// "back" closes the top one and can bring back the one below, dims the world behind them with
// its backdrop button (which, tapped, goes back when the top screen has hideOnTapBg), and takes
// the device's back key while no show or hide animates.
//
//   UICtrl::Instance()->Show<SettingPanel>(true, {}, true, true);   // how the game opens a panel
//   UICtrl::Instance()->HideCurrent(true, {}, true);                // and closes it
//
// Show<S>: an S already open and shown only calls back; with deactiveCurrent the top screen is
// hidden (kept in the order), with overrideCurrent it is closed (taken out of it); then S goes on
// top, shows, and the backdrop fades in over S's animTime. Asking for a class that is not under
// the stack logs "<stack> Type <S> was not assign!" and only calls back. The rules themselves, and
// how they were mended, are in ScreenStack.h.
#include <functional>

#include <fmt/format.h>

#include "app/screens/Frame.h"
#include "app/screens/ScreenStack.h"
#include "engine/TypeName.h"
#include "tesk/Logs.h"
#include "tesk/SingletonBehaviour.h"

namespace Tesk {

template <class T>
class HUD : public SingletonBehaviour<T, ScreenStack> {
public:
    template <class S> S* Get() {
        for (auto& f : this->frames)
            if (auto* s = dynamic_cast<S*>(f.Get())) return s;
        Logs::LogError(fmt::format("{0} Type {1} was not assign!", this->name(), engine::ShortTypeName<S>()));
        return nullptr;
    }
    template <class S>
    void Show(bool anim, std::function<void()> callback, bool deactiveCurrent, bool overrideCurrent) {
        this->ShowFrame(Get<S>(), anim, std::move(callback), deactiveCurrent, overrideCurrent);
    }
    template <class S> void Hide(bool anim, std::function<void()> callback) {
        this->HideFrame(Get<S>(), anim, std::move(callback));
    }
    template <class S> void ShowPage(bool fromLeft, std::function<void()> callback) {
        Show<S>(fromLeft, std::move(callback), true, true);
    }
    template <class S> void HidePage(bool toLeft, std::function<void()> callback) { Hide<S>(toLeft, std::move(callback)); }

    void OnStart() override = 0;

protected:
    void OnCreate() override {
        SingletonComponent<T, ScreenStack>::OnCreate();
        if (SingletonSlot<T>::Get().instance == this) this->SetUpStack();
    }
};

}  // namespace Tesk
