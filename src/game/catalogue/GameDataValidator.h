#pragma once
// Checks an authored catalogue before the game may use it. The first problem throws
// engine::ResourceError with one message "<file>: <entry>: <field>: <problem>".
#include <string>

#include "game/GameEnums.h"

namespace Halvane::Brumalo {

class GameData;
struct StaffData;

class GameDataValidator {
public:
    // Ids unique and resolved, levels from 1 without gaps, looks present where a level offers
    // a choice, supply entries for every bath and toilet block, the sakura table rising, the
    // area order equal to the index and reachable in that table, the start-up records sound.
    static void Validate(const GameData& data, const std::string& file);

    // Every per-level array long enough for the highest catalogue level of the objects of
    // `type`, with positive figures for the levels that can be owned.
    static void ValidateStaffData(const StaffData& staff, const GameData& data, ObjectType type, const std::string& file);
};

}  // namespace Halvane::Brumalo
