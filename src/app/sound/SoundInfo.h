#pragma once
// One row of the sound table: an event id and the clip it plays.
#include <cstdint>
#include <string>

namespace Tesk {

struct SoundInfo {
    int32_t eventId = 0;
    std::string clip;
};

}  // namespace Tesk
