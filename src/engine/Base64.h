#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) through libcrypto, with strict decoding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);   // padded, no line breaks
    static std::string Encode(std::string_view bytes);
    // nullopt unless `text` is canonical Base64: length a multiple of 4, alphabet characters only,
    // at most two '=' and only at the end, and zero bits after the last encoded byte.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
