#pragma once
// The secure store's cipher: AES-256-ECB with PKCS#7 over UTF-8 text, written as Base64. The key
// is derived from the application identifier (a platform setting) and a filler character (a
// setting here); the cipher is rebuilt when either changes. Deterministic on purpose: equal texts
// give equal outputs, which is how an enciphered key finds its entry again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tesk::Core::Data {

class Encryption {
public:
    static constexpr char DefaultKeyFiller = '*';

    static char KeyFiller();                                     // the current engine's; each starts at the default
    static void SetKeyFiller(char filler);                       // an ASCII character; throws std::invalid_argument
    // The identifier's first min(length - 1, 31) characters, padded with `filler` to 32 bytes;
    // non-ASCII bytes count as '?'.
    static std::array<std::uint8_t, 32> KeyFor(std::string_view applicationIdentifier, char filler);

    // nullopt for ""; throws SecureDataError when `text` is not UTF-8.
    static std::optional<std::string> EncryptString(std::string_view text);
    // nullopt for ""; throws SecureDataError unless `text` is canonical Base64 of whole cipher
    // blocks whose padding and UTF-8 content are sound.
    static std::optional<std::string> DecryptString(std::string_view text);

    // Base64 of the value's little-endian bytes (IEEE-754 for floats), enciphered.
    static std::string EncryptBool(bool value);
    static std::string EncryptInt(std::int32_t value);
    static std::string EncryptUInt(std::uint32_t value);
    static std::string EncryptLong(std::int64_t value);
    static std::string EncryptULong(std::uint64_t value);
    static std::string EncryptFloat(float value);
    static std::string EncryptDouble(double value);

    // "" gives 0 (false); anything else must decipher to exactly the type's byte count, else SecureDataError.
    static bool DecryptBool(std::string_view text);
    static std::int32_t DecryptInt(std::string_view text);
    static std::uint32_t DecryptUInt(std::string_view text);
    static std::int64_t DecryptLong(std::string_view text);
    static std::uint64_t DecryptULong(std::string_view text);
    static float DecryptFloat(std::string_view text);
    static double DecryptDouble(std::string_view text);
};

}  // namespace Tesk::Core::Data
