#pragma once
// The notification layer of the desktop build (a phone's is its notification centre): reminders
// go to the desktop's notification service through services::DesktopNotifications, which shows
// them at their time, or records them in the profile where no service answers (one debug line
// says which). The desktop asks no permission, and its one channel is "channel_id" ("Default
// Channel", "Generic notifications", importance high), carried as a hint.
#include <atomic>
#include <memory>

#include "app/notifications/INotify.h"

namespace Tesk::Api::Notifications {

class DesktopNotify : public INotify {
public:
    static constexpr const char* ChannelId = "channel_id";

    engine::Routine Init(std::function<void()> callback) override;
    void SendNoti(const std::string& title, const std::string& body, std::chrono::seconds waiting,
                  std::chrono::seconds repeat) override;
    void CancelAll() override;

private:
    std::shared_ptr<std::atomic<bool>> ready = std::make_shared<std::atomic<bool>>(false);   // set on the service's thread
};

}  // namespace Tesk::Api::Notifications
