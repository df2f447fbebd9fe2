#pragma once
// Stand-in for Firebase Cloud Messaging. There is no server: a message is a line of JSON put into
// the profile's inbox (push-inbox.jsonl: {"from": ..., "notification": {"title": ..., "body": ...}},
// the notification part optional), by `brumalo push` or by hand, and the running game receives it
// within half a second (or at its next start). The device's push token is made once from the
// device identifier and handed over at every start, as the SDK does. Both callbacks run on a
// worker thread. Tests: tests/app/notifications/PushNotificationsTest.cpp.
#include <filesystem>
#include <functional>
#include <string>

#include "services/Workers.h"

namespace services {

class FirebaseMessaging {
public:
    static constexpr const char* InboxName = "push-inbox.jsonl";
    struct Message {
        std::string from;
        bool hasNotification = false;
        std::string title, body;
    };

    static FirebaseMessaging& Instance();   // the current engine's

    void Start(const std::filesystem::path& profileFolder, std::string deviceId, std::function<void(std::string token)> onToken,
               std::function<void(Message)> onMessage);
    // Appends a message to a profile's inbox; false with the reason when it cannot be written.
    static bool Post(const std::filesystem::path& profileFolder, const Message& message, std::string& why);
    static void SetPollSeconds(double seconds);   // tests
    // Messages wait in the inbox for a later start: a recorded run and its replay take none, as
    // one landing mid-run would come at a frame no replay can know.
    void HoldMessages() { holdMessages = true; }

    void Shutdown() { workers.StopAll(); }
    void TearDown() { Shutdown(); }

private:
    Workers workers;
    bool started = false;
    bool holdMessages = false;
};

}  // namespace services
