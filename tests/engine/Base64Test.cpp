#include <gtest/gtest.h>

#include <random>

#include "engine/Base64.h"

using engine::Base64;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string_view plain, encoded;
    };
    for (auto [plain, encoded] : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                                  Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"},
                                  Case{"\xff\xfe\xfd", "//79"}, Case{"\xfb\xef", "++8="}}) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, Bytes(plain));
    }
}

TEST(Base64, AnyBytesSurviveARoundTrip) {
    std::mt19937 random(20240611);
    for (std::size_t length = 0; length < 80; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        auto decoded = Base64::Decode(Base64::Encode(bytes));
        ASSERT_TRUE(decoded) << length;
        EXPECT_EQ(*decoded, bytes) << length;
    }
}

// Texts that libcrypto's decoder would take (it skips blanks, reads '=' anywhere and counts
// padding as data) or that no encoder writes.
TEST(Base64, RejectsAnythingButCanonicalText) {
    for (std::string_view text : {
             "Zg",          // not a multiple of four
             "Zg=",         //
             "Zm9vY",       //
             "====",        // padding only
             "Z===",        // three padding characters
             "Zm=v",        // padding inside
             "Zg==Zm8=",    // padding before more data
             "Zm9v====",    // a whole group of padding
             " Zm9",        // blank
             "Zm9\n",       // line break
             "Zm-_",        // URL-safe alphabet
             "Zm9*",        // not in any alphabet
             "Zh==",        // bits set after the last byte
             "Zm9=",        //
         }) {
        EXPECT_FALSE(Base64::Decode(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(Base64::Decode(std::string_view("Zm\0v", 4))) << "NUL inside";
}
