#pragma once
// Every entry of the current preference store read the way the game reads it: logical key, type
// and value, or the reason it cannot be read. `brumalo profile show`, `profile repair` and the
// start-up check all go through here, so they agree on which entries are unreadable.
// An entry is unreadable when its key or value does not decipher, when it holds another type than
// the game writes under that key (UserData::TagOf) or no enciphered value at all (a plain SQLite
// number, NULL, a number's type tag alone), or when it is an inventory that does not parse. It is
// wrong when it reads but holds what the catalogue says cannot be (ProgressCheck). The game plays
// on neither.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tesk {

struct SavedEntry {
    std::string storeKey;   // as stored: "TK-..." for the secure store, plain otherwise
    std::string key;        // the logical key; the store key when that does not decipher
    std::string type;       // "ulong", "string", "plain int", ...; "unreadable" when it cannot be read
    std::string value;      // the value as text; for an unreadable entry, why it cannot be read
    std::string wrong = {};     // for a value the catalogue rules out, why ("inn level 0 is below the first level, 1")
    std::string inRange = {};   // what bringing it back into range makes of it; empty when nothing can
    std::function<void()> bringIntoRange = {};   // writes that into the current store

    bool Readable() const { return type != "unreadable"; }
    bool Usable() const { return Readable() && wrong.empty(); }
    std::string Problem() const { return Readable() ? wrong : value; }   // what stops the game, in a phrase
};

class SavedEntries {
public:
    // Every entry of engine::Prefs::Current(), sorted by logical key, key and value made one line
    // each (engine::OneLine). Reads only.
    static std::vector<SavedEntry> ReadAll();
    // Those the game does not play on: unreadable or wrong.
    static std::vector<SavedEntry> Unreadable(const std::vector<SavedEntry>& entries);
    // "CurrentCash, Inventory": keys for a message on one line.
    static std::string Names(const std::vector<SavedEntry>& entries);
};

}  // namespace Tesk
