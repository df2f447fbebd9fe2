#pragma once
// A reminder's delay or repeat: days, hours, minutes and seconds, as authored.
#include <chrono>
#include <cstdint>

#include "engine/FieldBinder.h"

namespace Tesk::Api::Notifications {

struct Time {
    int32_t days = 0, hours = 0, minutes = 0, seconds = 0;

    std::chrono::seconds ToTimeSpan() const {
        return std::chrono::seconds(((int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds);
    }
    void Bind(engine::FieldBinder& b) {
        b.Field("days", days);
        b.Field("hours", hours);
        b.Field("minutes", minutes);
        b.Field("seconds", seconds);
    }
};

}  // namespace Tesk::Api::Notifications
