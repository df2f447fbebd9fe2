/*
 * Connects the start button to the game's start through the event dispatcher, so the page needs no
 * knowledge of who listens.
 */
#include "game/ui/tabs/HomePanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldBinder.h"
#include "game/EventDefine.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo {

[[maybe_unused]] static const bool registered = engine::ComponentRegistry::Register<HomePanel>("Brumalo.HomePanel");

void HomePanel::OnStart() {
    if (!startButton) return;
    startButton->onClick.AddListener([this] {
        // Hide is called before the dispatch, so listeners run after the page was told to leave.
        Hide(false, {});
        Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    });
}

void HomePanel::Bind(engine::FieldBinder& b) {
    Page::Bind(b);
    b.Field("startButton", startButton);
}

}  // namespace Halvane::Brumalo
