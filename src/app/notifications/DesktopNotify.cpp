/*
 * Passes reminders on to the desktop notification service. Init has to bridge two threads: the
 * service's answer sets a shared flag, and the routine looks at that flag from the game's side
 * before it calls back.
 */
#include "app/notifications/DesktopNotify.h"

#include <atomic>
#include <memory>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "services/DesktopNotifications.h"
#include "tesk/Logs.h"

namespace Tesk::Api::Notifications {

engine::Routine DesktopNotify::Init(std::function<void()> callback) {
    // The service answers (or not) on its own thread; the frame waits for it, as a phone's waits
    // for the permission request.
    auto done = ready;
    // The answer's lambda holds its own copy of the flag's pointer and not this object, as it runs
    // on the service's thread at a time of its own.
    services::DesktopNotifications::Instance().Init(engine::Platform::ProfileFolder(), [done](bool shown, std::string why) {
        engine::Log::Debug(shown ? fmt::format("[Notifications] shown through {}", why)
                                 : fmt::format("[Notifications] {}: reminders are recorded in the profile ({})", why,
                                               services::DesktopNotifications::FileName));
        // Set whether or not notifications can be shown, so the caller's callback also runs when
        // reminders are only recorded.
        done->store(true);
    });
    co_await engine::WaitUntil([this] { return ready->load(); });
    if (callback) callback();
}

void DesktopNotify::SendNoti(const std::string& title, const std::string& body, std::chrono::seconds waiting,
                             std::chrono::seconds repeat) {
    Logs::Log(fmt::format("[Notifications] Schedule after {}s, repeat={}s, title={}", waiting.count(), repeat.count(), title));
    services::DesktopNotifications::Instance().Schedule(title, body, ChannelId, waiting, repeat);
}

void DesktopNotify::CancelAll() { services::DesktopNotifications::Instance().CancelAll(); }

}  // namespace Tesk::Api::Notifications
