/*
 * Finds the home screen and invokes its play button's click, or dispatches OnStartGame itself when
 * that button is missing or hidden, so one call takes just one of the two routes.
 */
#include "game/ui/PlayButton.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/EventDefine.h"
#include "game/ui/HomePanel.h"
#include "tesk/EventDispatcher.h"

namespace Halvane::Brumalo::UI {

bool PressPlay() {
    auto* home = engine::Engine::Instance().FindObjectOfType<HomePanel>();
    if (home && home->btnPlay && home->btnPlay->gameObject().activeInHierarchy()) {
        home->btnPlay->onClick.Invoke();
        return true;
    }
    Tesk::EventDispatcher::Instance()->Dispatch<EventDefine::OnStartGame>();
    return false;
}

}  // namespace Halvane::Brumalo::UI
