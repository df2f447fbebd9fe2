#include <gtest/gtest.h>

#include "engine/Aes.h"

using engine::Aes;

namespace {

std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

// NIST SP 800-38A, F.1.5 (ECB-AES256.Encrypt).
const auto NistKey = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

class AesTest : public ::testing::Test {
protected:
    Aes aes{std::span<const std::uint8_t, 32>(NistKey.data(), 32)};
};

}  // namespace

TEST_F(AesTest, MatchesTheNistVectorsBlockByBlock) {
    auto plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto cipher = aes.Encrypt(plain);
    ASSERT_EQ(cipher.size(), 48u) << "two blocks and one block of padding";
    EXPECT_EQ(std::vector(cipher.begin(), cipher.begin() + 32),
              Hex("f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"));
    EXPECT_EQ(aes.Decrypt(cipher), plain);
}

TEST_F(AesTest, PadsEveryLengthAndRoundTrips) {
    for (std::size_t length = 0; length <= 40; ++length) {
        std::vector<std::uint8_t> plain(length, static_cast<std::uint8_t>(length));
        auto cipher = aes.Encrypt(plain);
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(aes.Decrypt(cipher), plain) << length;
    }
}

TEST_F(AesTest, RejectsCipherTextThatIsNotWholeBlocksOrBadlyPadded) {
    auto cipher = aes.Encrypt(Hex("6bc1bee22e409f96e93d7e117393172a"));
    // The first block alone deciphers to plain text ending in 0x2a: no valid padding.
    std::vector<std::uint8_t> firstBlock(cipher.begin(), cipher.begin() + 16);
    EXPECT_FALSE(aes.Decrypt(firstBlock));
    EXPECT_FALSE(aes.Decrypt({}));
    EXPECT_FALSE(aes.Decrypt(std::vector(cipher.begin(), cipher.end() - 1)));
    // Another key reads the same blocks as noise; the padding check catches it.
    std::array<std::uint8_t, 32> otherKey{};
    Aes other(otherKey);
    EXPECT_FALSE(other.Decrypt(cipher));
    // A failed check leaves the object usable.
    EXPECT_EQ(aes.Decrypt(cipher), Hex("6bc1bee22e409f96e93d7e117393172a"));
}
