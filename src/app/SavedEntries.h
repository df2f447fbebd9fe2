#pragma once
// Every entry of the current preference store read the way the game reads it: logical key, type
// and value, or the reason it cannot be read. `brumalo profile show`, `profile repair` and the
// start-up check all go through here, so they agree on which entries are unreadable.
// An entry is unreadable when its key or value does not decipher, when it holds another type than
// the game writes under that key (UserData::TagOf), or when it is an inventory that does not parse.
#include <string>
#include <string_view>
#include <vector>

namespace Tesk {

struct SavedEntry {
    std::string storeKey;   // as stored: "TK-..." for the secure store, plain otherwise
    std::string key;        // the logical key; the store key when that does not decipher
    std::string type;       // "ulong", "string", "plain int", ...; "unreadable" when it cannot be read
    std::string value;      // the value as text; for an unreadable entry, why it cannot be read

    bool Readable() const { return type != "unreadable"; }
};

class SavedEntries {
public:
    // Every entry of engine::Prefs::Current(), sorted by logical key, key and value made one line
    // each (engine::OneLine). Reads only.
    static std::vector<SavedEntry> ReadAll();
    static std::vector<SavedEntry> Unreadable(const std::vector<SavedEntry>& entries);
    // The currencies, whose unreadable entries the game sets aside and starts again from 0.
    static bool IsCurrency(std::string_view key);
    // "CurrentCash, Inventory": keys for a message on one line.
    static std::string Names(const std::vector<SavedEntry>& entries);
};

}  // namespace Tesk
