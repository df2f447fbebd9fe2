/*
 * Carries the messaging service's two callbacks into the game: OnAwake hands the start to
 * TeskFirebaseCore, and once started, each token or message is scheduled on the executor, where it
 * is saved or posted as a local notification.
 */
#include "app/notifications/CloudMessaging.h"

#include "app/UserData.h"
#include "app/notifications/PushNotifications.h"
#include "engine/Platform.h"
#include "tesk/Excutor.h"
#include "tesk/Logs.h"
#include "tesk/firebase/TeskFirebaseCore.h"

namespace Tesk::Api::TeskFirebase {

void CloudMessaging::OnAwake() {
    TeskFirebaseCore::Instance()->InitModule([this] { InitFirebaseMessaging(); });
}

void CloudMessaging::OnDisable() { services::FirebaseMessaging::Instance().Shutdown(); }

void CloudMessaging::InitFirebaseMessaging() {
    services::FirebaseMessaging::Instance().Start(
        engine::Platform::ProfileFolder(), engine::Platform::DeviceIdentifier(),
        [](std::string token) { Excutor::Schedule(std::function<void()>([token] { OnTokenReceived(token); })); },
        [](services::FirebaseMessaging::Message message) {
            // The message is captured by value, since the scheduled call runs later, when the
            // callback's own parameter may be gone.
            Excutor::Schedule(std::function<void()>([message] { OnMessageReceived(message); }));
        });
}

void CloudMessaging::OnTokenReceived(const std::string& token) {
    UserData::SetFCMToken(token);
    Logs::Log("[FIREBASE] Received Registration Token: ");
}

void CloudMessaging::OnMessageReceived(const services::FirebaseMessaging::Message& message) {
    Logs::Log("[FIREBASE] Received a new message from: " + message.from + ", title=" + message.title + ", body=" + message.body);
    Notifications::NotifyInfo info;
    info.title = message.title;
    info.contents = {message.body};
    // Without a notifications instance the message is logged and otherwise dropped; it is not kept
    // for later.
    if (auto* push = Notifications::PushNotifications::Instance()) push->SendNoti(info);
}

}  // namespace Tesk::Api::TeskFirebase
