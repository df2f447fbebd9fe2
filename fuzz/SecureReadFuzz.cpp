// The deciphering path with every typed read: a stored entry the fuzzer chooses is read as every
// type the secure store offers, and listed the way `brumalo profile show` lists it. Every failure
// must be a SecureDataError (an unreadable entry), never a crash or another exception.
// The first byte picks the form: odd, the rest is stored as it is (tag + text); even, the rest is
// enciphered with the store's key first, so the reads reach the Base64, byte-count and UTF-8 checks.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "app/SavedEntries.h"
#include "engine/Aes.h"
#include "engine/Base64.h"
#include "engine/Platform.h"
#include "tesk/Encryption.h"
#include "tesk/SecureData.h"
#include "tesk/SecureDataError.h"

enum class Kind { First = 0, Second = 1 };
template <>
struct Tesk::EnumNames<Kind> {
    static constexpr std::array<EnumMember<Kind>, 2> Members{{{Kind::First, "First"}, {Kind::Second, "Second"}}};
};

namespace {

using Tesk::Core::Data::Encryption;
using Tesk::Core::Data::SecureData;
using Tesk::Core::Data::SecureDataError;

template <class Read>
void Survives(Read read) {
    try {
        read();
    } catch (const SecureDataError&) {
        // an unreadable entry, told as such
    }
}

std::string Enciphered(std::span<const uint8_t> plain) {
    auto key = Encryption::KeyFor(engine::Platform::ApplicationIdentifier(), Encryption::KeyFiller());
    engine::Aes aes(key);
    return engine::Base64::Encode(aes.Encrypt(plain));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::FreshWorld();
    const bool raw = data[0] & 1;
    const char tag = static_cast<char>(data[1]);
    std::span<const uint8_t> rest(data + 2, size - 2);
    std::string stored = raw ? std::string(1, tag) + std::string(fuzz::Text(rest.data(), rest.size()))
                             : std::string(1, tag) + Enciphered(rest);
    const std::string key = "Entry";
    auto& store = engine::Prefs::Current();
    store.SetString(SecureData::EncryptedKey(key), stored);
    // The same bytes as a store key of their own, whose logical key does not decipher.
    store.SetString(std::string(SecureData::KeyPrefix) + std::string(fuzz::Text(rest.data(), rest.size())), stored);

    Survives([&] { SecureData::GetBool(key, false); });
    Survives([&] { SecureData::GetInt(key, 0); });
    Survives([&] { SecureData::GetUInt(key, 0); });
    Survives([&] { SecureData::GetLong(key, 0); });
    Survives([&] { SecureData::GetULong(key, 0); });
    Survives([&] { SecureData::GetFloat(key, 0); });
    Survives([&] { SecureData::GetDouble(key, 0); });
    Survives([&] { SecureData::GetString(key, ""); });
    Survives([&] { SecureData::GetEnum(key, Kind::First); });
    Survives([&] { SecureData::GetDateTime(key, Tesk::DateTime{}); });
    Survives([&] { SecureData::GetTimeSpan(key, Tesk::TimeSpan{}); });
    Survives([&] { SecureData::DecryptKey(std::string(SecureData::KeyPrefix) + std::string(fuzz::Text(rest.data(), rest.size()))); });
    // The listing reads every entry and catches what it cannot read itself.
    for (const auto& entry : Tesk::SavedEntries::ReadAll())
        fuzz::Require(entry.Readable() || !entry.value.empty(), "an unreadable entry says why");
    return 0;
}
