/*
 * Exercises SecureData through its typed setters and getters, and checks beneath them what lands
 * in the preference store. An entry's store key is "TK-" followed by the enciphered name, and its
 * value is one tag character for the type followed by the enciphered payload. Tests either write
 * and read back through SecureData, or plant raw text in the store and see how a getter answers.
 * The current store, the application identifier, the cipher's key filler and the TZ variable are
 * shared by the process, so tests that alter the last three put them back before ending.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "TestWorld.h"
#include "engine/Aes.h"
#include "engine/Base64.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/TempFolder.h"
#include "tesk/Encryption.h"
#include "tesk/SecureData.h"

using namespace Tesk::Core::Data;
using Tesk::DateTime;
using Tesk::DateTimeKind;
using Tesk::TimeSpan;

namespace {

enum class Bath { Indoor = 0, Outdoor = 1, Private = 2 };

}  // namespace

// Private is left out on purpose, which gives the enumeration test a value without a name. The
// specialization must stand in a namespace enclosing Tesk and ahead of the first SetEnum or
// GetEnum on Bath, so the unnamed namespace is closed here and reopened below.
template <>
struct Tesk::EnumNames<Bath> {
    static constexpr std::array<EnumMember<Bath>, 2> Members{{{Bath::Indoor, "Indoor"}, {Bath::Outdoor, "Outdoor"}}};
};

namespace {

class SecureDataTest : public TestWorld {
protected:
    static engine::Prefs& Store() { return engine::Prefs::Current(); }
    // Returns the raw entry, tag included, so a test can compare the exact stored text.
    static std::string Stored(std::string_view key) { return Store().GetString(SecureData::EncryptedKey(key)); }
    // Skips tagging and enciphering of the value, which lets a test plant damaged entries under a
    // properly derived key.
    static void StoreRaw(std::string_view key, std::string_view value) { Store().SetString(SecureData::EncryptedKey(key), value); }
};

}  // namespace

TEST_F(SecureDataTest, ValuesReadBackExactly) {
    SecureData::SetBool("bool", true);
    SecureData::SetInt("int", std::numeric_limits<std::int32_t>::min());
    SecureData::SetUInt("uint", std::numeric_limits<std::uint32_t>::max());
    SecureData::SetLong("long", std::numeric_limits<std::int64_t>::min());
    SecureData::SetULong("ulong", std::numeric_limits<std::uint64_t>::max());
    SecureData::SetFloat("float", 0.1f);
    SecureData::SetDouble("double", -0.0);
    SecureData::SetString("string", "湯けむり");
    EXPECT_TRUE(SecureData::GetBool("bool", false));
    EXPECT_EQ(SecureData::GetInt("int", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SecureData::GetUInt("uint", 0), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(SecureData::GetLong("long", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SecureData::GetULong("ulong", 0), std::numeric_limits<std::uint64_t>::max());
    // Floating values are compared by their bits, because -0.0 == 0.0 holds and a plain comparison
    // would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(SecureData::GetFloat("float", 0)), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(SecureData::GetDouble("double", 1)), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(SecureData::GetString("string", "x"), "湯けむり");
}

TEST_F(SecureDataTest, MissingOrTagOnlyEntriesAnswerTheDefault) {
    // Each default differs from its type's zero value, so a getter that returned zero instead of
    // the caller's default would be caught.
    auto expectDefaults = [](std::string_view key) {
        EXPECT_TRUE(SecureData::GetBool(key, true));
        EXPECT_EQ(SecureData::GetInt(key, 7), 7);
        EXPECT_EQ(SecureData::GetUInt(key, 7), 7u);
        EXPECT_EQ(SecureData::GetLong(key, -7), -7);
        EXPECT_EQ(SecureData::GetULong(key, 7), 7u);
        EXPECT_EQ(SecureData::GetFloat(key, 7.5f), 7.5f);
        EXPECT_EQ(SecureData::GetDouble(key, 7.5), 7.5);
        EXPECT_EQ(SecureData::GetString(key, "d"), "d");
        EXPECT_EQ(SecureData::GetEnum(key, Bath::Outdoor), Bath::Outdoor);
        EXPECT_EQ(SecureData::GetTimeSpan(key, TimeSpan(9)), TimeSpan(9));
        EXPECT_EQ(SecureData::GetDateTime(key, DateTime(2020, 1, 2)), DateTime(2020, 1, 2));
    };
    EXPECT_FALSE(SecureData::HasKey("never"));
    expectDefaults("never");

    // An empty string has no payload, so the entry exists but holds no value. That is why even
    // GetString answers "d" below, and why GetInt gives its default instead of objecting to the
    // string tag.
    SecureData::SetString("empty", "");
    EXPECT_TRUE(SecureData::HasKey("empty"));
    EXPECT_EQ(Stored("empty"), "7") << "the tag alone";
    EXPECT_FALSE(SecureData::GetEncryptedValue("empty"));
    expectDefaults("empty");
}

TEST_F(SecureDataTest, FalseIsAValueNotAnAbsence) {
    // The getter is asked with a default of true, so false can only have come from the entry.
    SecureData::SetBool("flag", false);
    EXPECT_TRUE(SecureData::HasKey("flag"));
    EXPECT_FALSE(SecureData::GetBool("flag", true));
}

TEST_F(SecureDataTest, EntriesAreStoredEncipheredUnderOneStoreKey) {
    // The store key depends on the name alone, not on the type, so the second write lands on the
    // first one's entry.
    SecureData::SetInt("CurrentCash", 10);
    SecureData::SetULong("CurrentCash", 20);
    auto keys = Store().Keys();
    ASSERT_EQ(keys.size(), 1u) << "a rewrite of any type replaces the entry";
    EXPECT_EQ(keys[0], "TK-" + *Encryption::EncryptString("CurrentCash"));
    EXPECT_EQ(keys[0], SecureData::EncryptedKey("CurrentCash"));
    EXPECT_TRUE(SecureData::IsEncryptedKey(keys[0]));
    EXPECT_EQ(SecureData::DecryptKey(keys[0]), "CurrentCash");
    EXPECT_EQ(Stored("CurrentCash"), "4" + Encryption::EncryptULong(20));
    EXPECT_EQ(SecureData::GetEncryptedValue("CurrentCash"), Encryption::EncryptULong(20));
    EXPECT_EQ(SecureData::GetULong("CurrentCash", 0), 20u);

    // A key that is not in enciphered form passes through DecryptKey unchanged, so plain
    // preferences can share the store.
    EXPECT_FALSE(SecureData::IsEncryptedKey("MusicEnable"));
    EXPECT_EQ(SecureData::DecryptKey("MusicEnable"), "MusicEnable");
}

TEST_F(SecureDataTest, TagsNameTheTypeOfEachWrite) {
    SecureData::SetBool("k", true);
    EXPECT_EQ(Stored("k")[0], SecureData::BoolPrefix);
    SecureData::SetUInt("k", 1);
    EXPECT_EQ(Stored("k")[0], SecureData::UIntPrefix);
    SecureData::SetFloat("k", 1);
    EXPECT_EQ(Stored("k")[0], SecureData::FloatPrefix);
    // Enumerations share the string tag, so this entry equals one written by SetString with
    // "Indoor".
    SecureData::SetEnum("k", Bath::Indoor);
    EXPECT_EQ(Stored("k"), "7" + *Encryption::EncryptString("Indoor"));
    // SaveKey takes a payload that is already enciphered and puts the tag in front; GetLong then
    // reads it like an entry from SetLong.
    SecureData::SaveKey("k", SecureData::LongPrefix, Encryption::EncryptLong(-3));
    EXPECT_EQ(SecureData::GetLong("k", 0), -3);
}

// Each broken entry raises the typed error for the caller, stays as it was, and spoils nothing else.
TEST_F(SecureDataTest, BrokenEntriesRaiseTheTypedErrorAndStayAsTheyWere) {
    // Sixteen characters fill one AES block, so cutting the ciphertext to its first 16 bytes
    // leaves a last block that ends in text where padding belongs.
    auto firstBlockOnly = [](std::string_view plain) {
        auto bytes = engine::Base64::Decode(*Encryption::EncryptString(plain));
        return engine::Base64::Encode(std::span(bytes->data(), 16));
    };
    struct Case {
        const char* name;
        std::string stored;
    };
    // Most cases carry the int tag "1", so the failure has to come from the payload. "AQ=="
    // decodes to a single byte, too few for a 32-bit int, and a long has eight, too many. A float
    // is as wide as an int, so there only the tag can tell them apart.
    const Case cases[] = {
        {"not Base64", "1%%%%"},
        {"misplaced padding", "1" + Encryption::EncryptInt(5).replace(4, 1, "=")},
        {"bad final block", "1" + firstBlockOnly(std::string(16, 'x'))},
        {"short payload", "1" + *Encryption::EncryptString("AQ==")},
        {"long payload", "1" + Encryption::EncryptLong(5)},
        {"payload not Base64", "1" + *Encryption::EncryptString("five")},
        {"another type", "5" + Encryption::EncryptFloat(1.5f)},
        {"unknown tag", "x" + Encryption::EncryptInt(5)},
    };
    SecureData::SetString("neighbour", "fine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRaw("broken", c.stored);
        EXPECT_THROW(SecureData::GetInt("broken", 0), SecureDataError);
        EXPECT_EQ(Stored("broken"), c.stored) << "reading changes nothing";
        EXPECT_TRUE(SecureData::HasKey("broken"));
        EXPECT_EQ(SecureData::GetString("neighbour"), "fine");
    }
    // The entry left by the last case has an unknown tag, and the write still succeeds over it.
    SecureData::SetInt("broken", 5);
    EXPECT_EQ(SecureData::GetInt("broken", 0), 5) << "a new write replaces a broken entry";
}

TEST_F(SecureDataTest, ReadingAnotherTypeThanWrittenRaisesTheTypedError) {
    // A double and a long are both 64 bits wide, so without the tag check GetLong would return
    // 4612811918334230528 for 2.5.
    SecureData::SetDouble("d", 2.5);
    EXPECT_THROW(SecureData::GetLong("d", 0), SecureDataError) << "not the double's bits as a number";
    // The value 5 would fit an int or an unsigned long, yet it is refused: the tag decides, not
    // the value.
    SecureData::SetLong("l", 5);
    EXPECT_THROW(SecureData::GetInt("l", 0), SecureDataError);
    EXPECT_THROW(SecureData::GetULong("l", 0), SecureDataError);
    SecureData::SetInt("i", 1);
    EXPECT_THROW(SecureData::GetString("i"), SecureDataError);
    EXPECT_THROW(SecureData::GetBool("i", false), SecureDataError);
    SecureData::SetString("s", "1");
    EXPECT_THROW(SecureData::GetInt("s", 0), SecureDataError);
    try {
        SecureData::GetInt("d", 0);
    } catch (const SecureDataError& error) {
        EXPECT_NE(std::string(error.what()).find("\"d\""), std::string::npos) << "names the key: " << error.what();
    }
}

TEST_F(SecureDataTest, EntriesOfAnotherApplicationIdentifierAreNotReadAsValues) {
    SecureData::SetULong("CurrentCash", 500);
    // The raw store key is kept now, because EncryptedKey yields a different one once the
    // identifier changes.
    auto oldKey = Store().Keys().at(0);
    // The identifier feeds the cipher, so the same name now maps to another store key. The old
    // entry stays in the store but is not found, and the getter gives its default.
    engine::Platform::SetApplicationIdentifier("com.halvane.other");
    EXPECT_FALSE(SecureData::HasKey("CurrentCash"));
    EXPECT_EQ(SecureData::GetULong("CurrentCash", 0), 0u);
    // The old key still looks enciphered, so DecryptKey tries it and throws, unlike a plain key,
    // which it returns as it is.
    EXPECT_THROW(SecureData::DecryptKey(oldKey), SecureDataError);
    engine::Platform::SetApplicationIdentifier("com.halvane.brumalo");
    EXPECT_EQ(SecureData::GetULong("CurrentCash", 0), 500u);
}

// Store keys are remembered by name: each change of what the cipher is made from must give the key
// that cipher makes, and entries keep being found while their values change.
TEST_F(SecureDataTest, StoreKeysFollowTheCipherTheyAreMadeWith) {
    struct Change {
        const char* what;
        void (*apply)();
    };
    // The steps build on each other: the third runs with both the filler and the identifier
    // changed, and the last restores both. Their order therefore matters.
    const Change changes[] = {
        {"nothing but the value", [] {}},
        {"another key filler", [] { Encryption::SetKeyFiller('#'); }},
        {"another application identifier", [] { engine::Platform::SetApplicationIdentifier("com.halvane.other"); }},
        {"both back", [] {
             Encryption::SetKeyFiller(Encryption::DefaultKeyFiller);
             engine::Platform::SetApplicationIdentifier("com.halvane.brumalo");
         }},
    };
    std::int32_t value = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        for (const char* name : {"CurrentCash", "Inventory", "é-名前"}) {
            EXPECT_EQ(SecureData::EncryptedKey(name), "TK-" + *Encryption::EncryptString(name));
            SecureData::SetInt(name, ++value);
            EXPECT_EQ(SecureData::GetInt(name), value);
            EXPECT_EQ(SecureData::DecryptKey(SecureData::EncryptedKey(name)), name);
        }
    }
    // The counter rises by three each round, so CurrentCash receives 1, 4, 7 and 10, the last once
    // filler and identifier are back.
    EXPECT_EQ(SecureData::GetInt("CurrentCash"), 10) << "the entry written before the round trip";
    // More names than are remembered at once.
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "name_" + std::to_string(i);
        // ASSERT stops at the first wrong key instead of reporting up to 5000 of them.
        ASSERT_EQ(SecureData::EncryptedKey(name), "TK-" + *Encryption::EncryptString(name));
    }
}

TEST_F(SecureDataTest, EnumerationsAreStoredByName) {
    SecureData::SetEnum("bath", Bath::Outdoor);
    EXPECT_EQ(SecureData::GetString("bath"), "Outdoor");
    EXPECT_EQ(SecureData::GetEnum("bath", Bath::Indoor), Bath::Outdoor);

    SecureData::SetEnum("unnamed", Bath::Private);  // no name: kept as its number
    EXPECT_EQ(SecureData::GetString("unnamed"), "2");
    EXPECT_EQ(SecureData::GetEnum("unnamed", Bath::Indoor), Bath::Private);

    // Names match exactly, so differing case or a trailing blank fails, and a number must be
    // whole: "1.5" is not taken as Outdoor.
    for (std::string_view gone : {"Sauna", "outdoor", "Outdoor ", "1.5"}) {
        SecureData::SetString("bath", gone);
        EXPECT_THROW(SecureData::GetEnum("bath", Bath::Indoor), SecureDataError) << gone;
    }
}

TEST_F(SecureDataTest, DateTimesKeepTheirKind) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    // In July this zone is two hours ahead of UTC, so mixing up Local and Utc shifts the ticks,
    // which a machine running on UTC would hide.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    for (auto kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        // The constructor stops at milliseconds, so 1234 ticks of 100 ns are added: 250 ms becomes
        // .2501234, which needs all seven decimals to survive.
        DateTime value(DateTime(2024, 7, 1, 12, 30, 15, 250, kind).Ticks() + 1234, kind);
        SecureData::SetDateTime("when", value);
        auto back = SecureData::GetDateTime("when", DateTime());
        EXPECT_EQ(back.Ticks(), value.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
    // Relies on Unspecified being last in the loop: that kind is written without a zone suffix.
    EXPECT_EQ(SecureData::GetString("when"), "2024-07-01T12:30:15.2501234");
    SecureData::SetString("when", "yesterday");
    EXPECT_THROW(SecureData::GetDateTime("when", DateTime()), SecureDataError);
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // absent is removed, not set to "".
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(SecureDataTest, TimeSpansRoundTrip) {
    // The minimum has no positive counterpart in 64 bits, so code that formats by negating first
    // would overflow on it.
    for (auto span : {TimeSpan(1, 2, 3, 4, 5), TimeSpan(-1), TimeSpan(std::numeric_limits<std::int64_t>::min())}) {
        SecureData::SetTimeSpan("span", span);
        EXPECT_EQ(SecureData::GetTimeSpan("span", TimeSpan()), span);
    }
    // Hours end at 23, and 25 is refused rather than carried into a day.
    SecureData::SetString("span", "25:00:00");
    EXPECT_THROW(SecureData::GetTimeSpan("span", TimeSpan()), SecureDataError);
}

// The player knows "CurrentCash", not the enciphered store key it is kept under.
TEST_F(SecureDataTest, AStoreThatCannotWriteNamesTheLogicalKey) {
    TempFolder folder;
    // The file is created by a writable store first, since a read-only one needs an existing
    // database; the inner block closes that store before the reopening.
    auto file = folder / "prefs.sqlite3";
    { engine::Prefs(file).SetInt("other", 1); }
    engine::Prefs::Use(std::make_unique<engine::Prefs>(file, engine::Prefs::Access::ReadOnly));
    try {
        SecureData::SetULong("CurrentCash", 5);
        ADD_FAILURE() << "written";
    } catch (const engine::PrefsError& e) {
        // The message joins the logical key and the file path with SQLite's own error text.
        EXPECT_EQ(std::string(e.what()),
                  "[Prefs] cannot write \"CurrentCash\" in " + file.string() + ": attempt to write a readonly database");
    }
}
