#include "tesk/SecureData.h"

#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "tesk/Encryption.h"

namespace Tesk::Core::Data {
namespace {

engine::Prefs& Store() { return engine::Prefs::Current(); }

// Runs one store access for the entry `key`; a failure names the logical key, never the
// enciphered one, which would tell the player nothing.
template <class F>
auto ForEntry(std::string_view key, F access) {
    try {
        return access();
    } catch (const engine::PrefsError& error) {
        throw error.ForKey(key);
    }
}

// Every read and write asks for its entry's store key, and the game uses a few dozen names: each
// name's enciphered form is kept, for the cipher it was made with (the application identifier and
// the key filler; a change of either starts afresh), and a table grown past MaxNames starts afresh.
struct StoreKeys {
    static constexpr std::size_t MaxNames = 4096;
    std::mutex mutex;
    std::string identifier;
    char filler = 0;
    std::unordered_map<std::string, std::string> byName;
};

}  // namespace

// Null for an unknown tag lets ReadTagged word its error differently from the one for another
// known type.
const char* SecureData::TypeOfTag(char tag) {
    switch (tag) {
        case BoolPrefix: return "bool";
        case IntPrefix: return "int";
        case UIntPrefix: return "uint";
        case LongPrefix: return "long";
        case ULongPrefix: return "ulong";
        case FloatPrefix: return "float";
        case DoublePrefix: return "double";
        case StringPrefix: return "string";
        default: return nullptr;
    }
}

// Does not return, so callers may dereference an optional after the branch that calls this, and
// ReadNumber and ReadString need no return after their catch.
void SecureData::Fail(std::string_view key, std::string_view problem) {
    throw SecureDataError(fmt::format("[SecureData] entry \"{}\": {}", key, problem));
}

std::optional<std::string> SecureData::ReadTagged(std::string_view key, char tag) {
    auto stored = ForEntry(key, [&] { return Store().GetString(EncryptedKey(key)); });
    // An empty text and a lone tag both count as no value before the tag is looked at, so a lone
    // '7' read by GetInt gives the default and not a type error.
    if (stored.size() <= 1) return std::nullopt;
    // Reading another type's bytes would answer a wrong number without a word.
    if (stored[0] != tag) {
        // For example, "1abc" read with tag '0' fails with "holds a int value, read as bool".
        const char* actual = TypeOfTag(stored[0]);
        Fail(key, actual ? fmt::format("holds a {} value, read as {}", actual, TypeOfTag(tag))
                         : fmt::format("has an unknown type tag '{}'", stored[0]));
    }
    return stored.substr(1);
}

// T is deduced from both the default and the decrypt function, so a getter that pairs mismatched
// types does not compile. The tag is a plain char the compiler cannot check against T, so each
// getter must name the same tag as its setter.
template <class T>
T SecureData::ReadNumber(std::string_view key, char tag, T defaultValue, T (*decrypt)(std::string_view)) {
    auto encrypted = ReadTagged(key, tag);
    if (!encrypted) return defaultValue;
    try {
        return decrypt(*encrypted);
    } catch (const SecureDataError& error) {
        // The decrypt function is not given the key, so its message is thrown again with the key
        // added.
        Fail(key, error.what());
    }
}

std::optional<std::string> SecureData::ReadString(std::string_view key) {
    auto encrypted = ReadTagged(key, StringPrefix);
    if (!encrypted) return std::nullopt;
    try {
        return Encryption::DecryptString(*encrypted);
    } catch (const SecureDataError& error) {
        Fail(key, error.what());
    }
}

void SecureData::SetBool(std::string_view key, bool value) { SaveKey(key, BoolPrefix, Encryption::EncryptBool(value)); }
void SecureData::SetInt(std::string_view key, std::int32_t value) { SaveKey(key, IntPrefix, Encryption::EncryptInt(value)); }
void SecureData::SetUInt(std::string_view key, std::uint32_t value) { SaveKey(key, UIntPrefix, Encryption::EncryptUInt(value)); }
void SecureData::SetLong(std::string_view key, std::int64_t value) { SaveKey(key, LongPrefix, Encryption::EncryptLong(value)); }
void SecureData::SetULong(std::string_view key, std::uint64_t value) {
    SaveKey(key, ULongPrefix, Encryption::EncryptULong(value));
}
void SecureData::SetFloat(std::string_view key, float value) { SaveKey(key, FloatPrefix, Encryption::EncryptFloat(value)); }
void SecureData::SetDouble(std::string_view key, double value) {
    SaveKey(key, DoublePrefix, Encryption::EncryptDouble(value));
}
void SecureData::SetString(std::string_view key, std::string_view value) {
    // When EncryptString gives nullopt the entry is the tag alone. GetString then answers the
    // caller's default, while HasKey still asks only for the key.
    SaveKey(key, StringPrefix, Encryption::EncryptString(value).value_or(""));
}
// Shares the string tag, so GetString can read this entry as text.
void SecureData::SetDateTime(std::string_view key, const DateTime& value) { SetString(key, value.ToRoundTripString()); }
void SecureData::SetTimeSpan(std::string_view key, TimeSpan value) { SetString(key, value.ToString()); }

bool SecureData::GetBool(std::string_view key, bool defaultValue) {
    return ReadNumber(key, BoolPrefix, defaultValue, Encryption::DecryptBool);
}
std::int32_t SecureData::GetInt(std::string_view key, std::int32_t defaultValue) {
    return ReadNumber(key, IntPrefix, defaultValue, Encryption::DecryptInt);
}
std::uint32_t SecureData::GetUInt(std::string_view key, std::uint32_t defaultValue) {
    return ReadNumber(key, UIntPrefix, defaultValue, Encryption::DecryptUInt);
}
std::int64_t SecureData::GetLong(std::string_view key, std::int64_t defaultValue) {
    return ReadNumber(key, LongPrefix, defaultValue, Encryption::DecryptLong);
}
std::uint64_t SecureData::GetULong(std::string_view key, std::uint64_t defaultValue) {
    return ReadNumber(key, ULongPrefix, defaultValue, Encryption::DecryptULong);
}
float SecureData::GetFloat(std::string_view key, float defaultValue) {
    return ReadNumber(key, FloatPrefix, defaultValue, Encryption::DecryptFloat);
}
double SecureData::GetDouble(std::string_view key, double defaultValue) {
    return ReadNumber(key, DoublePrefix, defaultValue, Encryption::DecryptDouble);
}

std::string SecureData::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = ReadString(key);
    return value ? *value : std::string(defaultValue);
}

DateTime SecureData::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    auto text = ReadString(key);
    if (!text) return defaultValue;
    // The tag only proves that the entry is a string, so the text may still be no date; "hello"
    // stored by SetString throws here.
    auto value = DateTime::ParseRoundTrip(*text);
    if (!value) Fail(key, "\"" + *text + "\" is not a round-trip date-time");
    return *value;
}

TimeSpan SecureData::GetTimeSpan(std::string_view key, TimeSpan defaultValue) {
    auto text = ReadString(key);
    if (!text) return defaultValue;
    auto value = TimeSpan::Parse(*text);
    if (!value) Fail(key, "\"" + *text + "\" is not a time span");
    return *value;
}

bool SecureData::HasKey(std::string_view key) {
    return ForEntry(key, [&] { return Store().HasKey(EncryptedKey(key)); });
}

std::string SecureData::EncryptedKey(std::string_view key) {
    auto& keys = engine::Engine::Instance().slots().Get<StoreKeys>();
    const std::string& identifier = engine::Platform::ApplicationIdentifier();
    const char filler = Encryption::KeyFiller();
    std::lock_guard lock(keys.mutex);
    if (keys.identifier != identifier || keys.filler != filler || keys.byName.size() >= StoreKeys::MaxNames) {
        keys.byName.clear();
        keys.identifier = identifier;
        keys.filler = filler;
    }
    std::string name(key);
    auto found = keys.byName.find(name);
    if (found == keys.byName.end())
        found = keys.byName.emplace(std::move(name), std::string(KeyPrefix) + Encryption::EncryptString(key).value_or("")).first;
    return found->second;
}

std::optional<std::string> SecureData::GetEncryptedValue(std::string_view key) {
    // The tag is cut off without a check, so this works for an entry of whatever type; a caller
    // that writes the value back through SaveKey must know the tag itself.
    auto stored = ForEntry(key, [&] { return Store().GetString(EncryptedKey(key)); });
    if (stored.size() <= 1) return std::nullopt;
    return stored.substr(1);
}

void SecureData::SaveKey(std::string_view key, char tag, std::string_view encryptedValue) {
    // The count comes first in this constructor, giving a one-character string. Tag '1' and value
    // "abc" are stored as "1abc", and readers rely on the tag being exactly one character.
    std::string stored(1, tag);
    stored += encryptedValue;
    ForEntry(key, [&] { Store().SetString(EncryptedKey(key), stored); });
}

bool SecureData::IsEncryptedKey(std::string_view storeKey) { return storeKey.starts_with(KeyPrefix); }

std::string SecureData::DecryptKey(std::string_view storeKey) {
    if (!IsEncryptedKey(storeKey)) return std::string(storeKey);
    try {
        return Encryption::DecryptString(storeKey.substr(KeyPrefix.size())).value_or("");
    } catch (const SecureDataError& error) {
        // The logical key is what could not be recovered, so the message names the store key
        // instead.
        throw SecureDataError(fmt::format("[SecureData] store key \"{}\": {}", storeKey, error.what()));
    }
}

}  // namespace Tesk::Core::Data
