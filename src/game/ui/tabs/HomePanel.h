#pragma once
// The home screen of the five-tab generation, a page: its start button slides the page out to the
// right and then sends OnStartGame. Registered as "Brumalo.HomePanel" (the selection-bar
// generation's home screen is "HomePanel").
#include "app/screens/Page.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Halvane::Brumalo {

class HomePanel : public Tesk::Page {
public:
    engine::Ref<engine::ui::Button> startButton;

    void OnStart() override;
    void Bind(engine::FieldBinder& binder) override;
};

}  // namespace Halvane::Brumalo
