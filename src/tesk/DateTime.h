#pragma once
// A calendar date and time in 100-nanosecond ticks since 0001-01-01 (proleptic Gregorian), with
// its kind (unspecified, UTC or local), written in the round-trip form
// "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" (UTC), "+hh:mm"/"-hh:mm" (local) or nothing.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tesk/TimeSpan.h"

namespace Tesk {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;                              // 0001-01-01T00:00:00, unspecified
    DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);  // throws std::out_of_range
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);     // throws std::out_of_range

    // Wall clock: for dates kept for analytics and the ads' time away, never for game logic. The
    // current engine's run may read it from elsewhere: a recording notes every reading, its replay
    // hands them back (frontend/replay). An empty `utcNow` is the system's clock again.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime SystemUtcNow();
    static void SetClock(std::function<DateTime()> utcNow);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime ToUniversalTime() const;                            // unspecified counts as local
    DateTime ToLocalTime() const;                                // unspecified counts as UTC

    std::string ToRoundTripString() const;
    // nullopt unless `text` is the round-trip form; keeps the kind the text names.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // Like the platform's date-time: comparison looks at the ticks only, not at the kind.
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
    DateTime operator+(TimeSpan span) const { return DateTime(ticks + span.Ticks(), kind); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace Tesk
