#pragma once
// The selection bar: a row of NavigationButtons that only marks a selection. A tap reports the
// button, says "Coming Soon!" for an unavailable one, unselects a second tap on the selected one
// (and closes the top screen), else moves the selection there and says "Coming soon!" (the bar
// opens nothing: a known quirk). It shows itself again on GameStateChanged, tapping button 2 when
// it was hidden.
#include <vector>

#include "app/screens/Frame.h"
#include "engine/Ref.h"
#include "game/ui/GameState.h"
#include "game/ui/NavigationButton.h"

namespace Halvane::Brumalo::UI {

class NavigationBar : public Tesk::Frame {
public:
    static constexpr const char* ComingSoon = "Coming soon!";
    static constexpr const char* ComingSoonUnavailable = "Coming Soon!";

    std::vector<engine::Ref<NavigationButton>> arrBtns;   // every button below the bar, in order
    int32_t indexBtnSelected = -1;

    void OnClickButton(int index);
    void RefreshStateSelected();
    void EnableNavigationBarButton(NavigationButton* b, bool on);
    void Refresh();
    void BackToHome();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo::UI
