#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/currency/StringUtils.h"

TEST(DotCurrency, GroupsWholeAmountsInThrees) {
    struct Case {
        uint64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::ToDotCurrency(c.value), c.text) << c.value;
        // The overload for text must agree with the one for integers, up to the 20 digits of the
        // largest unsigned value.
        EXPECT_EQ(StringUtils::ToDotCurrency(std::to_string(c.value)), c.text) << c.value;
    }
}

TEST(DotCurrency, GroupsOnlyTheWholeNumberPartOfText) {
    struct Case {
        const char* digits;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"1234.5678", "1,234.5678"},
        {"1234567,89", "1,234,567,89"},   // the first separator ends the whole part
        {"12.345.678", "12.345.678"},
        {".5", ".5"},                     // a separator in front is no whole part's end
        {"1234,", "1,234,"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::ToDotCurrency(std::string(c.digits)), c.text) << c.digits;
}

TEST(DotCurrency, BigNumbersKeepTheirLeadingGroupAndALetter) {
    struct Case {
        const char* digits;
        const char* text;
    };
    // Digits are cut off, never rounded: 999999 gives 999K. For 12345678901 three groups of three
    // digits go, which leaves 12 and the letter B.
    const Case cases[] = {
        {"", ""},
        {"999", "999"},
        {"1000", "1K"},
        {"999999", "999K"},
        {"1234567", "1M"},
        {"12345678901", "12B"},
        {"1000000000000", "1T"},
        {"123456789012345678", "123Q"},
        {"18446744073709551615", "18446Q"},   // no letter past Q: the leading part grows
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::ToBigNumber(c.digits), c.text) << c.digits;
}
