/*
 * Enciphers text and numbers for storage and reads them back, with a cipher shared by all calls on
 * the same engine. Numbers become bytes, then Base64, and then take the same path as text, so they
 * are Base64 both inside and outside the cipher. Text is checked as UTF-8 before enciphering and
 * after deciphering. Changing the filler only records it; the next call that needs the cipher
 * notices and builds a new one.
 */
#include "tesk/Encryption.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Aes.h"
#include "engine/Base64.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "tesk/SecureDataError.h"

namespace Tesk::Core::Data {
namespace {

// One cipher per engine for every call, remembered with what its key was made from.
struct Provider {
    std::mutex mutex;
    // The filler asked for; keyFiller below is the one the present cipher was built with, and a
    // difference between them triggers a rebuild.
    char filler = Encryption::DefaultKeyFiller;
    std::string identifier;
    char keyFiller = 0;
    std::unique_ptr<engine::Aes> aes;
};

Provider& TheProvider() { return engine::Engine::Instance().slots().Get<Provider>(); }

// The provider's cipher for the current identifier and filler; call with the mutex held.
engine::Aes& Cipher(Provider& provider) {
    const auto& identifier = engine::Platform::ApplicationIdentifier();
    // The identifier and filler are recorded only after the new cipher is in place, so if building
    // it throws, the mismatch remains and the next call tries again.
    if (!provider.aes || provider.identifier != identifier || provider.keyFiller != provider.filler) {
        auto key = Encryption::KeyFor(identifier, provider.filler);
        provider.aes = std::make_unique<engine::Aes>(key);
        provider.identifier = identifier;
        provider.keyFiller = provider.filler;
    }
    // The reference is good only while the caller holds the mutex, because another thread's call
    // may replace the cipher.
    return *provider.aes;
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    // char may be signed, and bytes from 0x80 up would then compare as negative.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = byte(i);
        std::size_t extra;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            // These four limits catch what the lead byte alone cannot: E0 9F BF would spell
            // U+07FF, which fits in two bytes, ED A0 80 is the surrogate U+D800, and F4 90 80 80
            // is U+110000.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // A continuation byte with no lead, C0 or C1, which could only start overlong forms,
            // or F5 and above.
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a three-byte character cut to two
        // bytes at the end of the text fails here.
        if (i + extra >= text.size()) return false;
        if (byte(i + 1) < low || byte(i + 1) > high) return false;
        for (std::size_t k = 2; k <= extra; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
        i += extra + 1;
    }
    return true;
}

template <class T>
std::string EncryptNumber(T value) {
    std::array<std::uint8_t, sizeof(T)> bytes;
    // Copies the bits unchanged, so floats come back exactly. The int 1 becomes 01 00 00 00, then
    // "AQAAAA==", and that text is enciphered.
    std::memcpy(bytes.data(), &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes.begin(), bytes.end());
    // Base64 of at least one byte is never empty, so there is always a result.
    return *Encryption::EncryptString(engine::Base64::Encode(bytes));
}

template <class T>
T DecryptNumber(std::string_view text, const char* typeName) {
    auto plain = Encryption::DecryptString(text);
    // Only empty input gets here without a value; damaged input has already thrown.
    if (!plain) return T{};
    auto bytes = engine::Base64::Decode(*plain);
    if (!bytes) throw SecureDataError(fmt::format("deciphered {} is not Base64", typeName));
    // Guards the memcpy below. An int's text read as a long has 4 bytes instead of 8 and throws,
    // but types of equal size look alike, so read with the type that wrote.
    if (bytes->size() != sizeof(T))
        throw SecureDataError(fmt::format("deciphered {} has {} bytes instead of {}", typeName, bytes->size(), sizeof(T)));
    if constexpr (std::endian::native == std::endian::big) std::reverse(bytes->begin(), bytes->end());
    T value;
    std::memcpy(&value, bytes->data(), sizeof(T));
    return value;
}

}  // namespace

char Encryption::KeyFiller() {
    auto& provider = TheProvider();
    std::lock_guard lock(provider.mutex);
    return provider.filler;
}

void Encryption::SetKeyFiller(char filler) {
    if (static_cast<unsigned char>(filler) >= 0x80) throw std::invalid_argument("key filler must be an ASCII character");
    auto& provider = TheProvider();
    std::lock_guard lock(provider.mutex);
    // Text written under the former filler can be read again only once that filler is set back.
    provider.filler = filler;
}

std::array<std::uint8_t, 32> Encryption::KeyFor(std::string_view applicationIdentifier, char filler) {
    std::array<std::uint8_t, 32> key;
    // Filling first leaves the padding in place behind the copied characters. "abc" with '*' gives
    // 'a', 'b' and thirty '*'; at least the last byte is always filler.
    key.fill(static_cast<std::uint8_t>(filler));
    // An empty identifier gives a key of filler only rather than failing.
    std::size_t taken = applicationIdentifier.empty() ? 0 : std::min<std::size_t>(applicationIdentifier.size() - 1, 31);
    for (std::size_t i = 0; i < taken; ++i) {
        auto c = static_cast<unsigned char>(applicationIdentifier[i]);
        // Works byte by byte, so a two-byte character becomes two '?'.
        key[i] = c < 0x80 ? c : '?';
    }
    return key;
}

std::optional<std::string> Encryption::EncryptString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Text that could not be read back must not be written.
    if (!IsUtf8(text)) throw SecureDataError("text to encipher is not UTF-8");
    auto& provider = TheProvider();
    // Held until the cipher has done its work, since Cipher may rebuild it and returns a reference
    // into the shared provider.
    std::lock_guard lock(provider.mutex);
    auto cipher = Cipher(provider).Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return engine::Base64::Encode(cipher);
}

std::optional<std::string> Encryption::DecryptString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto cipher = engine::Base64::Decode(text);
    if (!cipher) throw SecureDataError("enciphered text is not Base64");
    std::optional<std::vector<std::uint8_t>> plain;
    {
        // The lock covers only the use of the cipher; Base64 decoding and the checks on the result
        // need no shared state.
        auto& provider = TheProvider();
        std::lock_guard lock(provider.mutex);
        plain = Cipher(provider).Decrypt(*cipher);
    }
    if (!plain) throw SecureDataError("enciphered text does not decipher (bad final block)");
    std::string result(plain->begin(), plain->end());
    // Bytes deciphered with a different key can still happen to end in valid padding; this check
    // catches such results when they are not text.
    if (!IsUtf8(result)) throw SecureDataError("deciphered text is not UTF-8");
    return result;
}

// Stored as one byte, 0 or 1; reading takes any nonzero byte as true.
std::string Encryption::EncryptBool(bool value) { return EncryptNumber<std::uint8_t>(value ? 1 : 0); }
std::string Encryption::EncryptInt(std::int32_t value) { return EncryptNumber(value); }
std::string Encryption::EncryptUInt(std::uint32_t value) { return EncryptNumber(value); }
std::string Encryption::EncryptLong(std::int64_t value) { return EncryptNumber(value); }
std::string Encryption::EncryptULong(std::uint64_t value) { return EncryptNumber(value); }
std::string Encryption::EncryptFloat(float value) { return EncryptNumber(value); }
std::string Encryption::EncryptDouble(double value) { return EncryptNumber(value); }

bool Encryption::DecryptBool(std::string_view text) { return DecryptNumber<std::uint8_t>(text, "bool") != 0; }
std::int32_t Encryption::DecryptInt(std::string_view text) { return DecryptNumber<std::int32_t>(text, "int"); }
std::uint32_t Encryption::DecryptUInt(std::string_view text) { return DecryptNumber<std::uint32_t>(text, "uint"); }
std::int64_t Encryption::DecryptLong(std::string_view text) { return DecryptNumber<std::int64_t>(text, "long"); }
std::uint64_t Encryption::DecryptULong(std::string_view text) { return DecryptNumber<std::uint64_t>(text, "ulong"); }
float Encryption::DecryptFloat(std::string_view text) { return DecryptNumber<float>(text, "float"); }
double Encryption::DecryptDouble(std::string_view text) { return DecryptNumber<double>(text, "double"); }

}  // namespace Tesk::Core::Data
