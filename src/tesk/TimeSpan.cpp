/*
 * Converts durations between ticks, separate parts, floating seconds and text, with the signed
 * tick count as the only state. The constructor from parts and the parser add up in 128-bit
 * arithmetic and check the range before narrowing to 64 bits. Numbers out of range throw, while
 * unusable text gives nullopt. Parse accepts whatever ToString writes and gives back the same
 * ticks.
 */
#include "tesk/TimeSpan.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace Tesk {
namespace {

// Reads between minCount and maxCount decimal digits of `text` from `at` on.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t minCount, std::size_t maxCount, std::uint64_t& value,
                std::size_t* read = nullptr) {
    std::size_t start = at;
    value = 0;
    // Stopping at maxCount keeps the value small and leaves an extra digit unread, so the caller's
    // next separator or end check rejects it.
    while (at < text.size() && at - start < maxCount && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        ++at;
    }
    if (read) *read = at - start;
    return at - start >= minCount;
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Days alone can exceed 64 bits: 2,147,483,647 days is about 1.9e21 ticks against a limit near
    // 9.2e18. Parts may differ in sign, so only the sum is checked.
    __int128 total = static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
                     static_cast<__int128>(minutes) * TicksPerMinute + static_cast<__int128>(seconds) * TicksPerSecond +
                     static_cast<__int128>(milliseconds) * TicksPerMillisecond;
    if (total > std::numeric_limits<std::int64_t>::max() || total < std::numeric_limits<std::int64_t>::min())
        throw std::out_of_range("TimeSpan too long");
    ticks = static_cast<std::int64_t>(total);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    double total = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Written as a negation so that NaN, which fails both comparisons, throws too. The upper bound
    // is 2^63 itself, one past the largest int64, hence the strict comparison.
    if (!(total >= -9.2233720368547758e18 && total < 9.2233720368547758e18)) throw std::out_of_range("TimeSpan too long");
    return TimeSpan(static_cast<std::int64_t>(total));
}

// Division and remainder truncate toward zero, so a span of -90 seconds gives Minutes() -1 and
// Seconds() -30.
int TimeSpan::Days() const { return static_cast<int>(ticks / TicksPerDay); }
int TimeSpan::Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
int TimeSpan::Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond); }

std::string TimeSpan::ToString() const {
    // The magnitude of the most negative span does not fit in int64.
    std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t rest = magnitude % TicksPerDay;
    std::string text = ticks < 0 ? "-" : "";
    if (days) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    // Padding to seven digits keeps the place value: 5000 ticks print as ".0005000", and a whole
    // second prints no fraction.
    if (std::uint64_t fraction = rest % TicksPerSecond) text += fmt::format(".{:07}", fraction);
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    std::size_t at = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0, first = 0;
    std::size_t firstDigits = 0;
    // The first number is days or hours depending on what follows: "1.02:00:00" is 26 hours,
    // "02:00:00" is two.
    if (!ReadDigits(text, at, 1, 8, first, &firstDigits)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        days = first;
        ++at;
        if (!ReadDigits(text, at, 1, 2, hours)) return std::nullopt;
    } else {
        if (firstDigits > 2) return std::nullopt;
        hours = first;
    }
    if (at >= text.size() || text[at++] != ':' || !ReadDigits(text, at, 2, 2, minutes)) return std::nullopt;
    if (at >= text.size() || text[at++] != ':' || !ReadDigits(text, at, 2, 2, seconds)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        if (!ReadDigits(text, at, 1, 7, fraction, &digits)) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 with one digit and becomes 5,000,000,
        // half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    if (at != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // Eight day digits reach about 8.6e19 ticks, beyond even uint64, so the sum needs 128 bits.
    unsigned __int128 magnitude = static_cast<unsigned __int128>(days) * TicksPerDay + hours * TicksPerHour +
                                  minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    constexpr unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one tick further, to 2^63, which the unsigned negation below turns
    // into the smallest int64.
    if (magnitude > limit + (negative ? 1 : 0)) return std::nullopt;
    auto value = static_cast<std::uint64_t>(magnitude);
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value));
}

}  // namespace Tesk
