#pragma once
// How far one region's room-upgrade sequence has come.
#include <cstdint>

namespace Tesk {

struct UpgradingIndex {
    uint32_t region = 0;    // area number, from 1
    int32_t roomIndex = 0;  // room-upgrade step reached; -1 before the sequence begins

    uint32_t Region() const { return region; }
    int32_t Room() const { return roomIndex; }
    void SetRoom(int32_t value) { roomIndex = value; }

    bool operator==(const UpgradingIndex&) const = default;
};

}  // namespace Tesk
