#pragma once
// An upgrade point that was paid in full while its look was still to be chosen: the choice resumes
// at the next start instead of asking for the price again.
#include <cstdint>
#include <string>

namespace Tesk {

struct PendingChoice {
    std::string id;
    uint32_t lv = 0;   // the level being bought

    bool operator==(const PendingChoice&) const = default;
};

}  // namespace Tesk
