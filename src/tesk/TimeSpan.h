#pragma once
// A signed duration in 100-nanosecond ticks, written in the constant form "[-][d.]hh:mm:ss[.fffffff]".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tesk {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}
    // Throws std::out_of_range when the total does not fit in 64-bit ticks.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);
    static TimeSpan FromSeconds(double seconds);                 // rounded to the nearest tick

    constexpr std::int64_t Ticks() const { return ticks; }
    int Days() const;                                            // components carry the sign of the span
    int Hours() const;
    int Minutes() const;
    int Seconds() const;
    int Milliseconds() const;
    double TotalSeconds() const;

    std::string ToString() const;
    // nullopt unless `text` is the constant form (hours 0-23, minutes and seconds 0-59, 1-7 fraction digits).
    static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }

private:
    std::int64_t ticks = 0;
};

}  // namespace Tesk
