/*
 * Named integer constants, not an enum, so they go straight into int32_t parameters without a
 * cast.
 */
#pragma once
// Sound ids that gameplay passes to SFX; SoundData maps them to clips.
#include <cstdint>

namespace Tesk {

// Each value is compared with eventId in the table's rows, so renumbering one here needs the same
// change in the data.
struct SoundEvent {
    static constexpr int32_t None = 0;
    static constexpr int32_t ButtonClicked = 1;
    static constexpr int32_t ButtonDisable = 2;
    static constexpr int32_t Win = 3;
    static constexpr int32_t Lose = 4;
    static constexpr int32_t CurrencyCounting = 5;
    static constexpr int32_t StarCouting = 6;
    static constexpr int32_t NewRank = 7;
    static constexpr int32_t NewUnlocked = 8;
    static constexpr int32_t BGM = 20;
    static constexpr int32_t CheckIn = 21;
    static constexpr int32_t CollectMoney = 22;
    static constexpr int32_t SpendMoney = 23;
    static constexpr int32_t UpgradeDone = 24;
    static constexpr int32_t Cleaning = 25;
    static constexpr int32_t Cleaned = 26;
    static constexpr int32_t CollectThing = 27;
};

}  // namespace Tesk
