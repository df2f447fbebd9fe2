#pragma once
// What the five tab panels share: a back button that closes the top screen and resets the tab's
// own button on the bar (interactable, unselected, 190 wide). They carry no content logic.
#include "app/screens/Frame.h"
#include "app/sound/ButtonEffect.h"
#include "engine/Ref.h"

namespace Halvane::Brumalo {

class TabPanel : public Tesk::Frame {
public:
    engine::Ref<Tesk::ButtonEffect> btnBack;
    engine::Ref<Tesk::ButtonEffect> btnMain;   // the bar's tab button of this panel

    void OnBack();

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
