// Which saved entries the game cannot read, and why: what `profile show`, `profile repair` and the
// start-up check all go by.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgressTestSupport.h"
#include "app/SavedEntries.h"
#include "engine/Base64.h"
#include "tesk/Encryption.h"

using namespace ProgressTest;
using Tesk::SavedEntries;
using Tesk::SavedEntry;
using Tesk::Core::Data::Encryption;

namespace {

// Fills the preference store with sound and damaged entries, then checks that reading it back
// gives a readable type and value for the sound ones and a reason for the damaged ones. Sound
// entries go in through UserData or plain Prefs calls, damaged ones mainly through StoreRaw, which
// enciphers the key and leaves the value as given. EntryOf reads the whole store again and picks
// one entry by its key as reported.
class SavedEntriesTest : public ProgressFixture {
protected:
    // The value is stored as it stands, so a test can choose its type tag, the first character,
    // and what follows it.
    static void StoreRaw(std::string_view key, const std::string& value) {
        engine::Prefs::Current().SetString(UserData::EncryptedKey(key), value);
    }
    // A key that is not found gives a default entry instead of a dereferenced end(), so the
    // caller's comparisons report it.
    static SavedEntry EntryOf(const std::string& key) {
        auto entries = SavedEntries::ReadAll();
        auto found = std::find_if(entries.begin(), entries.end(), [&](const SavedEntry& e) { return e.key == key; });
        return found == entries.end() ? SavedEntry{} : *found;
    }
};

}  // namespace

TEST_F(SavedEntriesTest, EachUnreadableEntrySaysWhyAndTheRestRead) {
    UserData::SetCash(7, false);
    UserData::SetPlayerName("Aiko");
    engine::Prefs::Current().SetInt("MusicEnable", 1);
    StoreRaw("CurrentGem", "4not-a-cipher");
    engine::Prefs::Current().SetString("TK-garbage", "7x");
    StoreRaw("FCMToken", "9" + *Encryption::EncryptString("token"));
    // Well enciphered and well tagged, yet unreadable: the fault is an int stored under a key that
    // the game keeps as a ulong.
    UserData::SetInt("CurrentTicket", 3);
    UserData::SetString(UserData::InventoryKey, R"({"unlocked":5})");
    // The payload deciphers and decodes without trouble, but "abc" gives 3 bytes where tag 2, a
    // uint, needs 4.
    StoreRaw("Sakura", "2" + *Encryption::EncryptString(engine::Base64::Encode(std::string("abc"))));
    engine::Prefs::Current().SetString("Note\nforged line", "two\nlines");

    struct Case {
        const char* key;
        const char* type;
        const char* value;
    };
    const Case cases[] = {
        {"CurrentCash", "ulong", "7"},
        {"PlayerName", "string", "Aiko"},
        {"MusicEnable", "plain int", "1"},
        {"CurrentGem", "unreadable", "enciphered text is not Base64"},
        {"TK-garbage", "unreadable", "its key does not decipher"},
        {"FCMToken", "unreadable", "unknown type tag '9'"},
        {"CurrentTicket", "unreadable", "holds an int value where the game keeps a ulong"},
        {"Inventory", "unreadable", "Inventory.unlocked: expected a list"},
        {"Sakura", "unreadable", "deciphered uint has 3 bytes instead of 4"},
        {"Note\\nforged line", "plain string", "two\\nlines"},  // one line each, whatever the store holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto entry = EntryOf(c.key);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.value, c.value);
    }
    auto unreadable = SavedEntries::Unreadable(SavedEntries::ReadAll());
    // The names come out in alphabetical order, not in the order stored above, and the four
    // readable entries are left out.
    EXPECT_EQ(SavedEntries::Names(unreadable), "CurrentGem, CurrentTicket, FCMToken, Inventory, Sakura, TK-garbage");
    EXPECT_TRUE(Tesk::UserData::IsCurrencyKey("CurrentGem"));
    EXPECT_FALSE(Tesk::UserData::IsCurrencyKey("Sakura"));
}
