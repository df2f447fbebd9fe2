#pragma once
// The home screen (the selection-bar generation): settings opens the settings pop-up, the gift
// button asks for a rewarded ad ("home_gift") that adds 100 cash with the counting animation, as
// often as the player likes (a known quirk), and play sends OnStartGame, the one start of the inn,
// and removes itself; the home screen stays open around the inn.
#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonUI.h"

namespace Halvane::Brumalo::UI {

class HomePanel : public Tesk::Frame {
public:
    static constexpr const char* GiftPlacement = "home_gift";
    static constexpr uint64_t GiftCash = 100;

    engine::Ref<ButtonUI> btnSetting;
    engine::Ref<ButtonUI> btnWatchAds;
    engine::Ref<engine::ui::Button> btnPlay;

    void OnSetting();
    void OnWatchAds();
    void OnPlay();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
