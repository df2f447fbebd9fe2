/*
 * Encrypts and decrypts whole messages under one key through libcrypto's EVP calls. The
 * constructor fetches the cipher and sets the key in two contexts, one for each direction; every
 * later call restarts its context, then runs update and final in that order. Library failures
 * throw, while input that cannot be a padded message makes Decrypt return nullopt. The const
 * methods still change the contexts, which is why calls on one object must not overlap.
 */
#include "engine/Aes.h"

#include <limits>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {

struct Aes::Contexts {
    EVP_CIPHER* cipher = nullptr;
    EVP_CIPHER_CTX* encrypt = nullptr;
    EVP_CIPHER_CTX* decrypt = nullptr;

    // The free functions accept null, so a set left half filled when the constructor throws is
    // released as well.
    ~Contexts() {
        EVP_CIPHER_CTX_free(encrypt);
        EVP_CIPHER_CTX_free(decrypt);
        EVP_CIPHER_free(cipher);
    }
};

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("AES: ") + what); }

// EVP takes lengths as int. The margin of 32 keeps the length plus a block of padding within
// range.
int IntLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() - 32)) Fail("input too large");
    return static_cast<int>(size);
}

}  // namespace

Aes::Aes(std::span<const std::uint8_t, KeySize> key) : contexts(std::make_unique<Contexts>()) {
    // Fetched once: the implicit per-call fetch of EVP_aes_256_ecb() costs more than a short message.
    contexts->cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    contexts->encrypt = EVP_CIPHER_CTX_new();
    contexts->decrypt = EVP_CIPHER_CTX_new();
    if (!contexts->cipher || !contexts->encrypt || !contexts->decrypt) Fail("cannot create the cipher");
    if (EVP_EncryptInit_ex2(contexts->encrypt, contexts->cipher, key.data(), nullptr, nullptr) != 1 ||
        EVP_DecryptInit_ex2(contexts->decrypt, contexts->cipher, key.data(), nullptr, nullptr) != 1)
        Fail("cannot set the key");
}

Aes::~Aes() = default;

std::vector<std::uint8_t> Aes::Encrypt(std::span<const std::uint8_t> plain) const {
    // One spare block holds the padding: 5 bytes become 16, and 16 become 32.
    std::vector<std::uint8_t> out(plain.size() + BlockSize);
    int length = IntLength(plain.size());
    int written = 0, tail = 0;
    // Re-initialising with no cipher and no key keeps the key schedule.
    if (EVP_EncryptInit_ex2(contexts->encrypt, nullptr, nullptr, nullptr, nullptr) != 1 ||
        EVP_EncryptUpdate(contexts->encrypt, out.data(), &written, plain.data(), length) != 1 ||
        EVP_EncryptFinal_ex(contexts->encrypt, out.data() + written, &tail) != 1)
        Fail("encryption failed");
    // Update writes the full blocks and final the padded last one: 20 bytes give 16 written and a
    // tail of 16.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::optional<std::vector<std::uint8_t>> Aes::Decrypt(std::span<const std::uint8_t> cipher) const {
    // Padding adds at least one byte, so even an empty message encrypts to one block and empty
    // input is never a valid one.
    if (cipher.empty() || cipher.size() % BlockSize != 0) return std::nullopt;
    // libcrypto asks for room for the input plus one block when decrypting, though the result is
    // shorter.
    std::vector<std::uint8_t> out(cipher.size() + BlockSize);
    int length = IntLength(cipher.size());
    int written = 0, tail = 0;
    if (EVP_DecryptInit_ex2(contexts->decrypt, nullptr, nullptr, nullptr, nullptr) != 1 ||
        EVP_DecryptUpdate(contexts->decrypt, out.data(), &written, cipher.data(), length) != 1)
        Fail("decryption failed");
    if (EVP_DecryptFinal_ex(contexts->decrypt, out.data() + written, &tail) != 1) {
        ERR_clear_error();  // a bad padding is an answer here, not an error to leave queued
        return std::nullopt;
    }
    // Update holds back the last block until final has checked its padding: 32 bytes with 12 of
    // padding give 16 written and a tail of 4.
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace engine
