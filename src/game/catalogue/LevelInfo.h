#pragma once
// One level of a catalogue object: its price, whether it is owned this run, and its looks.
#include <cstdint>
#include <string>
#include <vector>

namespace Halvane::Brumalo {

class LevelInfo {
public:
    static constexpr size_t DefaultLookCount = 3;

    LevelInfo() : avatar2D(DefaultLookCount) {}

    int32_t level = 0;                  // from 1
    bool unlocked = false;              // run-time flag, never saved; only ever set
    uint64_t unlockCost = 0;            // cash to pay for this level
    std::vector<std::string> model3Ds;  // template id of each look that can be chosen
    std::vector<std::string> avatar2D;  // picture name of each look

    void Unlock() { unlocked = true; }
    // 0-based look index; one outside the list answers an empty name, with an error line.
    std::string GetVisual3D(size_t option) const;
    std::string GetAvatar2D(size_t option) const;
};

}  // namespace Halvane::Brumalo
