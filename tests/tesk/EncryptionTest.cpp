/*
 * Checks the enciphering of stored texts and numbers: how the key is derived, the exact output,
 * round trips, and the typed error for input that can't be read back. A number becomes
 * little-endian bytes, then Base64 text, which is enciphered like other text and written in Base64
 * again. Failures can therefore arise at several layers, and the bad inputs are built to reach
 * different ones. The key depends on the application identifier and a filler character, both
 * process-wide settings that the last test changes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "engine/Aes.h"
#include "engine/Base64.h"
#include "engine/Platform.h"
#include "tesk/Encryption.h"
#include "tesk/SecureDataError.h"

using Tesk::Core::Data::Encryption;
using Tesk::Core::Data::SecureDataError;

namespace {

class EncryptionTest : public TestWorld {
protected:
    // Enciphers raw bytes under the current key, bypassing the text checks.
    static std::string EncipherRaw(std::string_view bytes) {
        // Builds the same key as the current settings give, so the result fails on its content and
        // not on its key.
        engine::Aes aes(Encryption::KeyFor(engine::Platform::ApplicationIdentifier(), Encryption::KeyFiller()));
        return engine::Base64::Encode(aes.Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    }
};

// Shows the key bytes as text, so that they compare directly with the expected strings.
std::string KeyText(std::string_view id, char filler) {
    auto key = Encryption::KeyFor(id, filler);
    return {key.begin(), key.end()};
}

}  // namespace

TEST_F(EncryptionTest, KeyIsTheIdentifierButItsLastCharacterPaddedTo32) {
    struct Case {
        std::string_view id;
        std::string_view key;
    };
    // The 19 characters of com.halvane.brumalo lose the last one, and 14 fillers bring 18 up to
    // 32. An identifier of one character leaves only filler. The long one is cut to 31 characters,
    // so a filler still ends the key. The accented letter is two bytes in UTF-8 and gives two
    // question marks.
    for (auto [id, key] : {
             Case{"com.halvane.brumalo", "com.halvane.brumal**************"},
             Case{"a", "********************************"},
             Case{"", "********************************"},
             Case{"com.example.a.very.long.package.name", "com.example.a.very.long.package*"},
             Case{"com.caf\xc3\xa9.x", "com.caf??.**********************"},
         }) {
        ASSERT_EQ(key.size(), 32u);
        EXPECT_EQ(KeyText(id, '*'), key) << id;
    }
    EXPECT_EQ(KeyText("com.halvane.brumalo", '0'), "com.halvane.brumal00000000000000");
}

// Fixed answers, worked out with the openssl tool, pin the stored format itself.
TEST_F(EncryptionTest, MatchesTheStoredFormat) {
    EXPECT_EQ(Encryption::EncryptString("CurrentCash"), "Wa/8PngJBqmx2f/AJ8e46g==");
    EXPECT_EQ(Encryption::DecryptString("Wa/8PngJBqmx2f/AJ8e46g=="), "CurrentCash");
    EXPECT_EQ(Encryption::EncryptInt(1), "1itFW5pP2A8u8cjt5Kescg==") << "Base64 of 01 00 00 00, enciphered";
    // The bytes are 04 03 02 01, which Base64 writes as BAMCAQ==. Deciphering as text exposes this
    // inner layer.
    EXPECT_EQ(Encryption::DecryptString(Encryption::EncryptInt(0x01020304)), "BAMCAQ==") << "little-endian";
    EXPECT_EQ(Encryption::DecryptString(Encryption::EncryptBool(true)), "AQ==");
    EXPECT_EQ(Encryption::DecryptString(Encryption::EncryptDouble(1.0)), "AAAAAAAA8D8=");
}

TEST_F(EncryptionTest, TextsRoundTripAndEqualTextsGiveEqualOutputs) {
    // Sixteen characters fill a block exactly, so padding needs another block. The text with a nul
    // is given its length of 10, or the string would stop after "nul".
    for (std::string text : {std::string("k"), std::string(16, 'b'), std::string("湯けむり ♨"), std::string(2048, 'x'),
                             std::string("nul\0inside", 10)}) {
        auto once = Encryption::EncryptString(text);
        ASSERT_TRUE(once);
        // No random part may enter the output: the same text under the same key gives the same
        // result.
        EXPECT_EQ(Encryption::EncryptString(text), once);
        EXPECT_EQ(Encryption::DecryptString(*once), text);
    }
    // Empty input gives no value in either direction, and no exception.
    EXPECT_FALSE(Encryption::EncryptString(""));
    EXPECT_FALSE(Encryption::DecryptString(""));
}

TEST_F(EncryptionTest, NumbersRoundTripBitForBit) {
    for (bool value : {false, true}) EXPECT_EQ(Encryption::DecryptBool(Encryption::EncryptBool(value)), value);
    for (std::int32_t value : {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(Encryption::DecryptInt(Encryption::EncryptInt(value)), value);
    for (std::uint32_t value : {0u, std::numeric_limits<std::uint32_t>::max()})
        EXPECT_EQ(Encryption::DecryptUInt(Encryption::EncryptUInt(value)), value);
    for (std::int64_t value : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(Encryption::DecryptLong(Encryption::EncryptLong(value)), value);
    for (std::uint64_t value : {std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()})
        EXPECT_EQ(Encryption::DecryptULong(Encryption::EncryptULong(value)), value);
    // Compared as bits, since -0.0 equals 0.0 and a NaN is unequal even to itself; plain
    // comparison would miss a lost sign and reject a correct NaN.
    for (float value : {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x7fc12345u)})
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Encryption::DecryptFloat(Encryption::EncryptFloat(value))),
                  std::bit_cast<std::uint32_t>(value));
    for (double value : {0.1, -0.0, std::numeric_limits<double>::max(), std::bit_cast<double>(0x7ff8000000000abcull)})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Encryption::DecryptDouble(Encryption::EncryptDouble(value))),
                  std::bit_cast<std::uint64_t>(value));
    // An empty text reads as zero or false, unlike a damaged one, which throws.
    EXPECT_EQ(Encryption::DecryptInt(""), 0);
    EXPECT_FALSE(Encryption::DecryptBool(""));
}

TEST_F(EncryptionTest, UndecipherableTextsRaiseTheTypedError) {
    // Sixteen characters plus padding make 32 bytes, so the first 16 are a whole block without the
    // padding that must end a message.
    auto oneBlock = engine::Base64::Decode(*Encryption::EncryptString(std::string(16, 'x')));
    // The first of the two blocks deciphers to "xxxx...": its last byte is no padding.
    std::string badFinalBlock = engine::Base64::Encode(std::span(oneBlock->data(), 16));
    struct Case {
        const char* name;
        std::string text;
    };
    // The cases fail in turn at the Base64 alphabet, the place of its padding, the block length,
    // the cipher padding and the UTF-8 check. The last needs EncipherRaw, because EncryptString
    // refuses such bytes.
    for (const auto& [name, text] : {
             Case{"not Base64", "not base64!"},
             Case{"misplaced padding", "Wa/8PngJBqmx2f/A=8e46g=="},
             Case{"not whole blocks", engine::Base64::Encode(std::string(15, 'a'))},
             Case{"bad final block", badFinalBlock},
             Case{"not UTF-8 inside", EncipherRaw("\xff\xfe")},
         }) {
        EXPECT_THROW(Encryption::DecryptString(text), SecureDataError) << name;
    }
}

TEST_F(EncryptionTest, NumbersOfTheWrongSizeOrFormRaiseTheTypedError) {
    struct Case {
        const char* name;
        std::string text;
    };
    // All four decipher properly and fail only afterwards: an int or a float needs exactly four
    // bytes. The last holds Base64 padding alone, which is an error although an empty text reads
    // as 0.
    for (const auto& [name, text] : {
             Case{"one byte", Encryption::EncryptBool(true)},
             Case{"eight bytes", Encryption::EncryptLong(5)},
             Case{"text that is not Base64", *Encryption::EncryptString("hello")},
             Case{"empty bytes", *Encryption::EncryptString("====")},
         }) {
        EXPECT_THROW(Encryption::DecryptInt(text), SecureDataError) << name;
        EXPECT_THROW(Encryption::DecryptFloat(text), SecureDataError) << name;
    }
    EXPECT_THROW(Encryption::DecryptBool(Encryption::EncryptInt(1)), SecureDataError);
    EXPECT_THROW(Encryption::DecryptDouble(Encryption::EncryptFloat(1)), SecureDataError);
}

TEST_F(EncryptionTest, TextThatCouldNotBeReadBackIsNotEnciphered) {
    // In order: a byte that UTF-8 never uses, a lead byte with nothing after it, an overlong
    // slash, a surrogate, and a value just above U+10FFFF.
    for (std::string_view text : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"})
        EXPECT_THROW(Encryption::EncryptString(text), SecureDataError);
}

TEST_F(EncryptionTest, TheKeyFollowsTheIdentifierAndTheFiller) {
    auto original = *Encryption::EncryptString("CurrentCash");
    engine::Platform::SetApplicationIdentifier("com.other.game");
    EXPECT_NE(Encryption::EncryptString("CurrentCash"), original);
    // Text written under another identifier raises the error instead of coming back as garbage.
    EXPECT_THROW(Encryption::DecryptString(original), SecureDataError);

    engine::Platform::SetApplicationIdentifier("com.halvane.brumalo");
    // Going back to the first identifier gives the first output again, so the key follows the
    // current setting and isn't kept from first use.
    EXPECT_EQ(Encryption::EncryptString("CurrentCash"), original);
    Encryption::SetKeyFiller('#');
    EXPECT_NE(Encryption::EncryptString("CurrentCash"), original);
    EXPECT_THROW(Encryption::SetKeyFiller('\xe9'), std::invalid_argument);
}
