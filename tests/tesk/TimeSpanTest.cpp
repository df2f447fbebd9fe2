/*
 * Checks the text form of a time span, [-][d.]hh:mm:ss[.fffffff], in both directions, along with
 * its limits and its signed components. Parse yields an empty result for bad text, whereas a
 * constructor given too large a span throws.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tesk/TimeSpan.h"

using Tesk::TimeSpan;

TEST(TimeSpan, WritesTheConstantFormAndReadsItBack) {
    struct Case {
        TimeSpan span;
        std::string_view text;
    };
    // The fraction is left out when zero and otherwise has seven digits, one per tick. Minus one
    // day plus 1 ms is written by magnitude, -23:59:59.9990000. The smallest value ends in 5808
    // against 5807 for the largest, so it cannot be handled by negating it.
    for (auto [span, text] : {
             Case{TimeSpan(), "00:00:00"},
             Case{TimeSpan(0, 0, 0, 1, 500), "00:00:01.5000000"},
             Case{TimeSpan(1), "00:00:00.0000001"},
             Case{TimeSpan(1, 2, 3, 4), "1.02:03:04"},
             Case{TimeSpan(0, 23, 59, 59), "23:59:59"},
             Case{TimeSpan(-TimeSpan::TicksPerSecond), "-00:00:01"},
             Case{TimeSpan(-1, 0, 0, 0, 1), "-23:59:59.9990000"},
             Case{TimeSpan(std::numeric_limits<std::int64_t>::max()), "10675199.02:48:05.4775807"},
             Case{TimeSpan(std::numeric_limits<std::int64_t>::min()), "-10675199.02:48:05.4775808"},
         }) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), span) << text;
    }
}

TEST(TimeSpan, ReadsShortFormsOfTheSameGrammar) {
    EXPECT_EQ(TimeSpan::Parse("1:02:03"), TimeSpan(0, 1, 2, 3));
    // Fraction digits count from the left: .5 is 500 ms, not five ticks.
    EXPECT_EQ(TimeSpan::Parse("00:00:00.5"), TimeSpan(0, 0, 0, 0, 500));
    EXPECT_EQ(TimeSpan::Parse("-0.00:00:00"), TimeSpan());
}

TEST(TimeSpan, RejectsMalformedOrOutOfRangeTexts) {
    // Seconds are required, minutes and seconds need two digits, a fraction has one to seven, and
    // spaces or a plus sign are refused. The two long values lie one tick beyond the range.
    for (std::string_view text : {"", "-", "abc", "1", "00:00", "24:00:00", "00:60:00", "00:00:60", "1.", "1.00:00",
                                  "00:00:00.", "00:00:00.12345678", "000:00:00", "00:0:00", " 00:00:00", "00:00:00 ",
                                  "+00:00:00", "10675199.02:48:05.4775808", "-10675199.02:48:05.4775809",
                                  "99999999.00:00:00"}) {
        EXPECT_FALSE(TimeSpan::Parse(text)) << '"' << text << '"';
    }
}

TEST(TimeSpan, ComponentsCarryTheSign) {
    TimeSpan span(-1, -2, -3, -4, -5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_EQ(span.Milliseconds(), -5);
    // 2147483647 days is far beyond the limit of about 10.7 million.
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), std::out_of_range);
}
