/*
 * Turns focus changes into scheduling and cancelling on the platform layer. OnAwake creates that
 * layer, starts it and listens for focus; the layer's callback then sets initialized, which
 * OnFocus and SendNoti both check first.
 */
#include "app/notifications/PushNotifications.h"

#include "ads/AdsManager.h"
#include "app/notifications/DesktopNotify.h"
#include "app/notifications/LocalNotifyData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "tesk/Logs.h"

namespace Tesk::Api::Notifications {

bool PushNotifications::Ready() {
    auto* instance = SingletonSlot<PushNotifications>::Get().instance;
    return instance && instance->initialized;
}

void PushNotifications::OnAwake() {
    AdsManager::SetPauseInsideApp(true);
    notifyPlatform = std::make_unique<DesktopNotify>();
    engine::Log::Debug("[Notifications] Initializing...");
    StartRoutine(notifyPlatform->Init([this] { OnInitialized(); }));
    focusListener = engine::Application::AddFocusListener([this](bool focus) { OnFocus(focus); });
}

void PushNotifications::OnInitialized() {
    engine::Log::Debug("[Notifications] Init successfully");
    initialized = true;
    AdsManager::SetPauseInsideApp(false);
    // A start in front is a return: what an earlier run left scheduled in the background goes.
    if (engine::Application::HasFocus()) notifyPlatform->CancelAll();
}

void PushNotifications::OnFocus(bool focus) {
    if (!initialized || !notifyPlatform) return;
    if (focus) {
        Logs::Log("[Notifications] Cancel all on focus.");
        notifyPlatform->CancelAll();
        return;
    }
    auto* reminders = LocalNotifyData::Instance();
    if (!reminders || reminders->Data().empty()) return;
    // Without this, two losses of focus in a row would schedule every reminder twice.
    notifyPlatform->CancelAll();
    for (const auto& info : reminders->Data()) SendNoti(info);
}

void PushNotifications::SendNoti(const NotifyInfo& info) {
    if (!initialized || !notifyPlatform || !info.IsNotNull()) return;
    // The text is drawn here, at scheduling, so a repeating reminder is handed over with one text.
    // A waitingTime of 1 day and 2 hours goes out as (24 + 2) * 3600 = 93600 seconds.
    notifyPlatform->SendNoti(info.title, info.GetRandomContent(), info.waitingTime.ToTimeSpan(), info.repeatTime.ToTimeSpan());
}

void PushNotifications::OnDestroy() {
    // Unhooked before the platform layer goes, so no later focus change reaches this object.
    engine::Application::RemoveFocusListener(focusListener);
    notifyPlatform.reset();
    SingletonBehaviourDontDestroy<PushNotifications>::OnDestroy();
}

}  // namespace Tesk::Api::Notifications
