/*
 * Converts between bytes and Base64 text with libcrypto's block functions, which work on whole
 * groups of 3 bytes and 4 characters. Encoding sizes the result up front and fills it slice by
 * slice. Decoding validates the whole text first, then decodes it and cuts off the bytes that
 * padding stood for.
 */
#include "engine/Base64.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <openssl/evp.h>

namespace engine {
namespace {

constexpr std::uint8_t NotInAlphabet = 0xFF;

// Maps each of the 256 byte values to its place in the alphabet or to NotInAlphabet: 'A' gives 0,
// 'a' 26, '0' 52 and '/' 63.
constexpr std::array<std::uint8_t, 256> MakeSextets() {
    std::array<std::uint8_t, 256> table{};
    table.fill(NotInAlphabet);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto Sextets = MakeSextets();

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
std::uint8_t SextetOf(char c) { return Sextets[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups: 4 bytes give 4 * (6 / 3) = 8 characters.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) return text;
    // EVP_EncodeBlock takes an int length; our payloads are far below that, larger ones go in slices of 3.
    constexpr std::size_t slice = 3u * (1u << 28);
    std::size_t in = 0, out = 0;
    while (in < bytes.size()) {
        std::size_t n = std::min(slice, bytes.size() - in);
        // Each call also writes a terminating NUL. The next slice overwrites it, and the last one
        // lands on the string's own terminator.
        int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + out), bytes.data() + in, static_cast<int>(n));
        if (written < 0) throw std::runtime_error("Base64 encoding failed");
        in += n;
        out += static_cast<std::size_t>(written);
    }
    return text;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::vector<std::uint8_t>{};
    std::size_t padding = 0;
    // The text has at least 4 characters here, so looking at the last two is in range.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // EVP_DecodeBlock skips blanks, takes '=' anywhere and counts padding as data, so every
    // character is checked here first.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (SextetOf(text[i]) == NotInAlphabet) return std::nullopt;
    // A non-canonical tail (bits set after the last byte) is not what any encoder writes.
    char last = text[text.size() - padding - 1];
    // One '=' leaves 2 spare bits in the last character, two leave 4. "TQ==" passes because Q is
    // 16 (010000), while "TR==" fails because R is 17.
    if (padding == 1 && (SextetOf(last) & 0x03) != 0) return std::nullopt;
    if (padding == 2 && (SextetOf(last) & 0x0F) != 0) return std::nullopt;

    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    constexpr std::size_t slice = 4u * (1u << 28);
    std::size_t in = 0, out = 0;
    while (in < text.size()) {
        std::size_t n = std::min(slice, text.size() - in);
        int written = EVP_DecodeBlock(bytes.data() + out, reinterpret_cast<const unsigned char*>(text.data() + in), static_cast<int>(n));
        if (written < 0) return std::nullopt;
        in += n;
        out += static_cast<std::size_t>(written);
    }
    // "TQ==" decodes to 3 bytes including 2 from padding, so 1 remains.
    bytes.resize(out - padding);
    return bytes;
}

}  // namespace engine
