#pragma once
// Typed values in the preference store (engine::Prefs::Current()) with enciphered keys and values.
// Store key: "TK-" + EncryptString(key). Store value: a one-character type tag + the enciphered
// value. Reads answer the caller's default when the entry is missing or holds only its tag; an
// entry of another type, or one that does not decipher or convert, throws SecureDataError and is
// left as it is. Writes of a key or text that is not UTF-8 throw SecureDataError and store nothing;
// a store that cannot read or write throws engine::PrefsError naming the logical key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tesk/DateTime.h"
#include "tesk/EnumNames.h"
#include "tesk/SecureDataError.h"
#include "tesk/TimeSpan.h"

namespace Tesk::Core::Data {

class SecureData {
public:
    static constexpr std::string_view KeyPrefix = "TK-";
    static constexpr char BoolPrefix = '0';
    static constexpr char IntPrefix = '1';
    static constexpr char UIntPrefix = '2';
    static constexpr char LongPrefix = '3';
    static constexpr char ULongPrefix = '4';
    static constexpr char FloatPrefix = '5';
    static constexpr char DoublePrefix = '6';
    static constexpr char StringPrefix = '7';

    // Each write replaces the key's entry whatever its earlier type.
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetUInt(std::string_view key, std::uint32_t value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetULong(std::string_view key, std::uint64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetDouble(std::string_view key, double value);
    static void SetString(std::string_view key, std::string_view value);   // "" keeps the tag alone
    template <class E>
    static void SetEnum(std::string_view key, E value) { SetString(key, EnumToString(value)); }
    static void SetDateTime(std::string_view key, const DateTime& value);  // round-trip text, kind kept
    static void SetTimeSpan(std::string_view key, TimeSpan value);

    static bool GetBool(std::string_view key, bool defaultValue = false);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static std::uint32_t GetUInt(std::string_view key, std::uint32_t defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static std::uint64_t GetULong(std::string_view key, std::uint64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // A stored name that is no member of E (nor a number) throws SecureDataError.
    template <class E>
    static E GetEnum(std::string_view key, E defaultValue);
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue);
    static TimeSpan GetTimeSpan(std::string_view key, TimeSpan defaultValue);

    static bool HasKey(std::string_view key);                             // also for an entry of tag only
    static std::string EncryptedKey(std::string_view key);                // "TK-" + EncryptString(key), kept per name
    // The stored value without its tag; nullopt when there is no entry or it holds nothing more.
    static std::optional<std::string> GetEncryptedValue(std::string_view key);
    static void SaveKey(std::string_view key, char tag, std::string_view encryptedValue);
    static bool IsEncryptedKey(std::string_view storeKey);
    static const char* TypeOfTag(char tag);                               // "bool", "ulong", ...; null if unknown
    // The logical key of a "TK-" store key (SecureDataError if it does not decipher); other text unchanged.
    static std::string DecryptKey(std::string_view storeKey);

protected:
    // The enciphered value of an entry written with `tag`; nullopt when missing or tag only.
    static std::optional<std::string> ReadTagged(std::string_view key, char tag);
    static std::optional<std::string> ReadString(std::string_view key);   // deciphered; nullopt as above
    template <class T>
    static T ReadNumber(std::string_view key, char tag, T defaultValue, T (*decrypt)(std::string_view));
    [[noreturn]] static void Fail(std::string_view key, std::string_view problem);
};

template <class E>
E SecureData::GetEnum(std::string_view key, E defaultValue) {
    auto name = ReadString(key);
    if (!name) return defaultValue;
    auto value = EnumParse<E>(*name);
    if (!value) Fail(key, "\"" + *name + "\" names no member of the enumeration");
    return *value;
}

}  // namespace Tesk::Core::Data
