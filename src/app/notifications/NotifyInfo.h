#pragma once
// One reminder: a title, the texts one of which is shown (picked anew each time), the delay from
// scheduling to showing and the repeat interval (zero: once).
#include <cstdint>
#include <string>
#include <vector>

#include "app/notifications/Time.h"
#include "engine/Random.h"

namespace Tesk::Api::Notifications {

struct NotifyInfo {
    int32_t id = 0;   // not read
    std::string title;
    Time waitingTime;
    Time repeatTime;
    std::vector<std::string> contents;

    bool IsNotNull() const { return !title.empty() || !contents.empty(); }
    std::string GetRandomContent() const {
        if (contents.empty()) return {};
        return contents[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(contents.size())))];
    }
    void Bind(engine::FieldBinder& b) {
        b.Field("id", id);
        b.Field("title", title);
        b.Field("waitingTime", waitingTime);
        b.Field("repeatTime", repeatTime);
        b.Field("contents", contents);
    }
};

}  // namespace Tesk::Api::Notifications
