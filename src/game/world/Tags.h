#pragma once
// Scene tags, defined here once: code that sets or compares a tag names one of these (the front end
// too); scene files spell them out.

namespace Halvane::Brumalo::Tags {

inline constexpr const char* Player = "Player";
inline constexpr const char* Refillable = "Refillable";
inline constexpr const char* RefillCollectable = "RefillCollectable";
inline constexpr const char* BoosterCollectable = "BoosterCollectable";
inline constexpr const char* Upgradeable = "Upgradeable";
inline constexpr const char* In = "In";
inline constexpr const char* Wall = "Wall";
inline constexpr const char* Gate = "Gate";
inline constexpr const char* Finish = "Finish";
inline constexpr const char* Water = "Water";
inline constexpr const char* NotWalkable = "NotWalkable";
inline constexpr const char* Ignore = "Ignore";

}  // namespace Halvane::Brumalo::Tags
