#pragma once
// Towels left in one bath.
#include <cstdint>
#include <string>

namespace Halvane::Brumalo {

struct ObjectInOnsen {
    std::string idOnsen;
    int32_t remainAmountInOnsen = 0;

    bool IsNull() const { return idOnsen.empty(); }

    bool operator==(const ObjectInOnsen&) const = default;
};

}  // namespace Halvane::Brumalo
