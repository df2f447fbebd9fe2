#pragma once
// Stand-in: the panel where the player picks the look of a room or staff upgrade lands later.
// Showing it picks look 1 at once, sending OnChosenVisualOption as its option cards will, so a
// paid upgrade completes through the same call that the choice makes.
#include <cstdint>

namespace Halvane::Brumalo {

class UpgradeRoomPanel {
public:
    static constexpr uint32_t StandInLook = 1;

    static void Show(uint32_t nextLevel);   // the level the choice is for
};

}  // namespace Halvane::Brumalo
