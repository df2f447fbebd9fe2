#pragma once
// AES-256 in ECB mode with PKCS#7 padding through libcrypto. Not safe for concurrent calls on
// one object; each object keeps its own cipher contexts.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Aes {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    explicit Aes(std::span<const std::uint8_t, KeySize> key);  // throws std::runtime_error if libcrypto fails
    ~Aes();
    Aes(const Aes&) = delete;
    Aes& operator=(const Aes&) = delete;

    // Padded to whole blocks: always 1 to 16 bytes longer than the input.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    // nullopt when the input is not whole blocks or the final block's padding is wrong.
    std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts;
};

}  // namespace engine
