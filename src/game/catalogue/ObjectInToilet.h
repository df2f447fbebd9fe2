#pragma once
// Paper left in each of a toilet block's three places.
#include <array>
#include <cstdint>
#include <string>

namespace Halvane::Brumalo {

struct ObjectInToilet {
    static constexpr size_t PlaceCount = 3;

    std::string idToilet;
    std::array<int32_t, PlaceCount> remainAmountInToilet{};

    // An index outside 0..2 reads 0 and writes nothing, with an error line.
    int32_t GetAmountByIndex(size_t index) const;
    void SetRemainAmountInToilet(size_t index, int32_t value);
    bool IsNull() const { return idToilet.empty(); }

    bool operator==(const ObjectInToilet&) const = default;
};

}  // namespace Halvane::Brumalo
