#pragma once
// Schedules the game's reminders while it is in the background and drops them all when the player
// comes back. When made it starts its platform layer (INotify: the desktop's, DesktopNotify) and
// holds AdsManager::PauseInsideApp until that start ends, so that leaving the app for a permission
// dialog shows no resume ad. From then on: focus lost (the window unfocused or minimised,
// engine::Application) schedules every authored reminder (LocalNotifyData) in order; focus gained
// logs "[Notifications] Cancel all on focus." and cancels every scheduled and shown one. Before
// the start ends, focus changes and SendNoti do nothing. Mends: focus lost cancels what is still
// scheduled before scheduling again, so no reminder is ever scheduled twice; a start in front
// cancels what a run that ended in the background left scheduled, which would otherwise come
// during play.
// A process-wide singleton that survives scene loads. Tests: tests/app/notifications/PushNotificationsTest.cpp.
#include <memory>

#include "app/notifications/INotify.h"
#include "app/notifications/NotifyInfo.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::Notifications {

class PushNotifications : public SingletonBehaviourDontDestroy<PushNotifications> {
public:
    std::unique_ptr<INotify> notifyPlatform;
    bool initialized = false;

    static bool Ready();   // made and started, without making one
    void SendNoti(const NotifyInfo& info);
    void Preload() override {}

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnInitialized();
    void OnFocus(bool focus);
    int focusListener = 0;
};

}  // namespace Tesk::Api::Notifications

namespace Tesk {
using Api::Notifications::PushNotifications;
}
