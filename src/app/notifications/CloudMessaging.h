#pragma once
// Push messages: once Firebase is available (TeskFirebaseCore), it listens for the device's push
// token and for messages (services::FirebaseMessaging). The token is kept in the saved progress
// (UserData FCMToken) and never written to the log; every message is re-posted at once as a
// local notification with its title and its body as the only text (both empty without a
// notification part), so a message that comes before the notifications have started is not
// shown. The callbacks come on a worker thread and are handed whole to the executor.
// A process-wide singleton that survives scene loads.
#include "services/FirebaseMessaging.h"
#include "tesk/SingletonBehaviourDontDestroy.h"

namespace Tesk::Api::TeskFirebase {

class CloudMessaging : public SingletonBehaviourDontDestroy<CloudMessaging> {
public:
    void Preload() override {}

protected:
    void OnAwake() override;
    // The messaging stops with the game, before the executor it hands its callbacks to is gone
    // (every OnDisable of a tear-down runs before any OnDestroy).
    void OnDisable() override;

private:
    void InitFirebaseMessaging();
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const services::FirebaseMessaging::Message& message);
};

}  // namespace Tesk::Api::TeskFirebase
