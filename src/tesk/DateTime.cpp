/*
 * Builds, splits, converts, prints and parses date-times held as one tick count plus a kind. The
 * calendar arithmetic is left to std::chrono, with days shifted between year 1 and 1970, while the
 * local offset comes from the C library and is looked up afresh at each conversion instead of
 * being stored. Both public constructors reject values outside the range, so the accessors can
 * divide ticks without handling negatives. The current time comes from a source kept with the
 * engine if one is set, otherwise from the system clock.
 */
#include "tesk/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Engine.h"

namespace Tesk {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01, 719162, which moves day counts between the tick origin and
// the one sys_days uses.
constexpr std::int64_t DaysBeforeUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

year_month_day DateOf(std::int64_t ticks) {
    return year_month_day{sys_days{days{ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch}}};
}

// Rounds towards negative infinity where plain division rounds towards zero. One tick before 1970
// must fall in second -1: -1 / 10000000 is 0, and the correction makes it -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of local time from UTC at the UTC instant `utcTicks`, in ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // If the C library cannot convert the instant, local time is treated as equal to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset of local time from UTC for the local wall-clock time `localTicks`, in ticks.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
    // First guess with the offset at the same number read as UTC, then settle on the offset of
    // the instant that guess names; two rounds cover a change of offset between them.
    std::int64_t offset = LocalOffsetAtUtc(localTicks);
    // A wall-clock time skipped by a forward change matches no instant, yet still gets an answer.
    // If +1 h becomes +2 h at 01:00 UTC, local 02:30 starts with +2 h, goes to +1 h (00:30 UTC),
    // then ends at +2 h (01:30 UTC).
    for (int round = 0; round < 2; ++round) offset = LocalOffsetAtUtc(localTicks - offset);
    return offset;
}

// Conversions near either end of the calendar stop at the limit; without this the shifted ticks
// would make the constructor throw.
std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

// Accepts exactly `count` ASCII digits, with no sign or space. On failure `value` may hold a
// partial number, so callers use it only after true.
bool ReadFixed(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind) {
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() brings in the length of the month: 29 February passes for 2024 and throws for
    // 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("DateTime component out of range");
    std::int64_t dayNumber = sys_days{date}.time_since_epoch().count() + DaysBeforeUnixEpoch;
    ticks = dayNumber * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

namespace {
// Lives in the engine's slots, so a replaced clock belongs to that engine and not to the whole
// process.
struct WallClockSource {
    std::function<DateTime()> utcNow;
};
}  // namespace

void DateTime::SetClock(std::function<DateTime()> utcNow) {
    engine::Engine::Instance().slots().Get<WallClockSource>().utcNow = std::move(utcNow);
}

DateTime DateTime::UtcNow() {
    // Existence is asked first so that the time can be read with no engine, and Find may give null
    // when no clock was ever set.
    if (engine::Engine::Exists())
        if (auto* source = engine::Engine::Instance().slots().Find<WallClockSource>(); source && source->utcNow) return source->utcNow();
    return SystemUtcNow();
}

DateTime DateTime::SystemUtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A ratio of 1/10,000,000 second is one tick; anything finer is cut off.
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    return DateTime(ticks + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return static_cast<int>(DateOf(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks).day())); }
int DateTime::Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The stored ticks are wall-clock time here, so the offset is searched from the local side;
    // ToLocalTime starts from an instant and can look it up directly.
    return DateTime(Clamp(ticks - LocalOffsetAtLocal(ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local);
}

std::string DateTime::ToRoundTripString() const {
    auto date = DateOf(ticks);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", Year(), static_cast<unsigned>(date.month()),
                                   static_cast<unsigned>(date.day()), Hour(), Minute(), Second(),
                                   ticks % TimeSpan::TicksPerSecond);
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        // The offset is the zone's present rule for this wall-clock time, cut to whole minutes.
        std::int64_t offsetMinutes = LocalOffsetAtLocal(ticks) / TimeSpan::TicksPerMinute;
        char sign = offsetMinutes < 0 ? '-' : '+';
        // The sign is written separately and removed before splitting, since / and % would both
        // keep it: -210 minutes gives "-03:30".
        if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
        text += fmt::format("{}{:02}:{:02}", sign, offsetMinutes / 60, offsetMinutes % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff
    constexpr std::size_t baseLength = 27;
    int year, month, day, hour, minute, second, fraction;
    // The length is tested first, so every fixed position read after it lies inside the text.
    if (text.size() < baseLength || !ReadFixed(text, 0, 4, year) || text[4] != '-' || !ReadFixed(text, 5, 2, month) ||
        text[7] != '-' || !ReadFixed(text, 8, 2, day) || text[10] != 'T' || !ReadFixed(text, 11, 2, hour) || text[13] != ':' ||
        !ReadFixed(text, 14, 2, minute) || text[16] != ':' || !ReadFixed(text, 17, 2, second) || text[19] != '.' ||
        !ReadFixed(text, 20, 7, fraction))
        return std::nullopt;
    DateTime value;
    try {
        // The constructor does the range checks, so a well-formed text with month 13 or second 60
        // ends as nullopt. Milliseconds stay 0 because the fraction is finer than that.
        value = DateTime(year, month, day, hour, minute, second, 0);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    // Seven digits are exactly ticks: ".0150000" adds 150000, or 15 ms. The largest fraction stays
    // within its second, so the sum cannot pass MaxTicks.
    value.ticks += fraction;
    auto suffix = text.substr(baseLength);
    // With no suffix the kind stays unspecified.
    if (suffix.empty()) return value;
    if (suffix == "Z") {
        value.kind = DateTimeKind::Utc;
        return value;
    }
    int offsetHours, offsetMinutes;
    if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') || !ReadFixed(suffix, 1, 2, offsetHours) ||
        suffix[3] != ':' || !ReadFixed(suffix, 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    std::int64_t offset = (offsetHours * 60LL + offsetMinutes) * TimeSpan::TicksPerMinute * (suffix[0] == '-' ? -1 : 1);
    // Text written here under the local zone in force reads back as the same wall-clock time;
    // any other offset names an instant that is shown in local time.
    value.kind = DateTimeKind::Local;
    if (offset == LocalOffsetAtLocal(value.ticks)) return value;
    // For example, "12:00" with "+05:00" is 07:00 UTC, which becomes 09:00 where local time is
    // +02:00. The inner Clamp keeps the lookup within the calendar when the offset crosses its
    // edge, the outer one does so for the result.
    std::int64_t utc = value.ticks - offset;
    value.ticks = Clamp(utc + LocalOffsetAtUtc(Clamp(utc)));
    return value;
}

}  // namespace Tesk
