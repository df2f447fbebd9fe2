#pragma once
// The platform's notification layer as PushNotifications uses it: a start that ends by calling
// back, reminders scheduled with a delay and a repeat, and cancelling all of them.
#include <chrono>
#include <functional>
#include <string>

#include "engine/Routine.h"

namespace Tesk::Api::Notifications {

class INotify {
public:
    virtual ~INotify() = default;
    virtual engine::Routine Init(std::function<void()> callback) = 0;
    virtual void SendNoti(const std::string& title, const std::string& body, std::chrono::seconds waiting,
                          std::chrono::seconds repeat) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace Tesk::Api::Notifications
