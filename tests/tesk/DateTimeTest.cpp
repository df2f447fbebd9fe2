/*
 * Checks how date values are written to and read from a fixed-width text form, how they move
 * between UTC and local time, and which texts and dates are refused. Local results depend on the
 * process-wide time zone, so the fixture sets one before a test and puts the old one back after
 * it. Expected offsets are +01:00 in winter and +02:00 in summer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tesk/DateTime.h"

using Tesk::DateTime;
using Tesk::DateTimeKind;

namespace {

// Pins the local zone to central European time (with summer time) for the test.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* tz = std::getenv("TZ")) previous = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // An unset TZ differs from an empty one, so a variable that was absent is removed again.
        if (previous) setenv("TZ", previous->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> previous;
};

}  // namespace

TEST_F(DateTimeTest, WritesTheRoundTripFormForEachKind) {
    struct Case {
        DateTime value;
        std::string_view text;
    };
    // The fraction has seven digits, one per tick, so 123 ms is written as 1230000. UTC ends in Z,
    // a local value in its offset, and a value given no kind has no suffix.
    for (auto [value, text] : {
             Case{DateTime(2024, 3, 5, 7, 8, 9, 123, DateTimeKind::Utc), "2024-03-05T07:08:09.1230000Z"},
             Case{DateTime(2024, 3, 5, 7, 8, 9, 123), "2024-03-05T07:08:09.1230000"},
             Case{DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Local), "2024-01-15T12:00:00.0000000+01:00"},
             Case{DateTime(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Local), "2024-07-15T12:00:00.0000000+02:00"},
             Case{DateTime(0, DateTimeKind::Utc), "0001-01-01T00:00:00.0000000Z"},
             Case{DateTime(DateTime::MaxTicks), "9999-12-31T23:59:59.9999999"},
             Case{DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc), "2024-02-29T23:59:59.9990000Z"},
         }) {
        EXPECT_EQ(value.ToRoundTripString(), text);
        auto back = DateTime::ParseRoundTrip(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->Ticks(), value.Ticks()) << text;
        EXPECT_EQ(back->Kind(), value.Kind()) << text;
    }
}

TEST_F(DateTimeTest, AnOffsetOtherThanTheLocalOneIsShownInLocalTime) {
    auto value = DateTime::ParseRoundTrip("2024-07-01T12:00:00.0000000+05:00");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Kind(), DateTimeKind::Local);
    EXPECT_EQ(value->Hour(), 9) << "07:00 UTC is 09:00 in summer time";
    EXPECT_EQ(value->ToUniversalTime().ToRoundTripString(), "2024-07-01T07:00:00.0000000Z");
}

TEST_F(DateTimeTest, ConvertsBetweenUtcAndLocalTime) {
    DateTime utc(2024, 12, 31, 23, 30, 0, 0, DateTimeKind::Utc);
    auto local = utc.ToLocalTime();
    // 23:30 plus one hour carries through day, month and year.
    EXPECT_EQ(local.ToRoundTripString(), "2025-01-01T00:30:00.0000000+01:00");
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.Year(), 2025);
    EXPECT_EQ(local.Month(), 1);
    EXPECT_EQ(local.Day(), 1);
}

TEST_F(DateTimeTest, RejectsMalformedTexts) {
    // Near misses: wrong fraction length, dates or times out of range, a lower-case z, a cut
    // offset, and a sign that a lenient number parser would accept.
    for (std::string_view text : {
             "", "2024-03-05", "2024-03-05T07:08:09Z", "2024-03-05T07:08:09.123Z", "2024-03-05 07:08:09.1230000Z",
             "2024-02-30T00:00:00.0000000Z", "2023-02-29T00:00:00.0000000", "2024-13-01T00:00:00.0000000",
             "0000-01-01T00:00:00.0000000", "2024-03-05T24:00:00.0000000", "2024-03-05T07:60:00.0000000",
             "2024-03-05T07:08:09.1230000z", "2024-03-05T07:08:09.1230000+15:00", "2024-03-05T07:08:09.1230000+01",
             "2024-03-05T07:08:09.1230000Zjunk", "2024-03-05T07:08:09.12300000", "+024-03-05T07:08:09.1230000",
         }) {
        EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << '"' << text << '"';
    }
}

TEST_F(DateTimeTest, RefusesImpossibleDates) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // One tick outside either end; 0 and MaxTicks themselves are accepted above.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}
