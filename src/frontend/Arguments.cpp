/*
 * Checks command-line values before they are used: each validator returns an empty string to
 * accept the text, or the message with which CLI11 rejects it. Numbers go through FormOf first,
 * which judges the spelling, and then through from_chars for the value and its range. Size and
 * Insets check pairs that ParseSize and ParseInsets read without checks of their own, so the
 * parsers need text that passed the matching validator. CannotWrite follows the same convention,
 * empty meaning no problem, for an output path.
 */
#include "frontend/Arguments.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace frontend {
namespace {

// Judged by spelling, not value: 5.0 and 1e3 are Fraction although they equal whole numbers.
enum class Form { NotANumber, Whole, Fraction };

// [+-]digits[.digits][(e|E)[+-]digits], with digits on at least one side of the point.
Form FormOf(std::string_view text) {
    size_t i = 0;
    // Moves i past a run of digits and returns its length, so a result of 0 means no digit stood
    // there.
    auto digits = [&] {
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t whole = digits();
    bool fraction = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = true;
        // "5." and ".5" pass, a lone "." does not. digits() has to run in either case, as it also
        // steps over the decimals.
        if (whole + digits() == 0) return Form::NotANumber;
    } else if (whole == 0) {
        return Form::NotANumber;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        fraction = true;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return Form::NotANumber;
    }
    // Leftover characters spoil the whole text, so "12px" and "0x10" are not numbers.
    if (i != text.size()) return Form::NotANumber;
    return fraction ? Form::Fraction : Form::Whole;
}

// T sets what can be parsed: with an unsigned T, from_chars takes no minus sign, so "-1" is
// reported as out of range.
template <class T>
std::string WholeProblem(const std::string& text, T low, T high) {
    auto form = FormOf(text);
    if (form == Form::NotANumber) return fmt::format("'{}' is not a number", text);
    if (form == Form::Fraction) return fmt::format("'{}' is not a whole number", text);
    std::string_view digits = text;
    // from_chars does not accept a leading plus, which FormOf allows.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for T sets ec and leaves value at 0, so the range comparison alone could
    // let it through.
    if (ec != std::errc() || end != digits.data() + digits.size() || value < low || value > high)
        return fmt::format("{} is out of range ({} to {})", text, low, high);
    return "";
}

}  // namespace

CLI::Validator WholeNumber(int64_t low, int64_t high) {
    return CLI::Validator([low, high](std::string& text) { return WholeProblem(text, low, high); }, "", "WholeNumber");
}

// Reaches limits above the largest int64_t, which the signed overload cannot hold.
CLI::Validator WholeNumber(uint64_t low, uint64_t high) {
    return CLI::Validator([low, high](std::string& text) { return WholeProblem(text, low, high); }, "", "WholeNumber");
}

CLI::Validator Number(double low, double high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            // Needed ahead of from_chars, which would read "inf" and "nan" and would stop quietly
            // at trailing text.
            if (FormOf(text) == Form::NotANumber) return fmt::format("'{}' is not a number", text);
            std::string_view digits = text;
            if (digits.starts_with('+')) digits.remove_prefix(1);
            double value = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec != std::errc() || !std::isfinite(value) || value < low || value > high)
                return fmt::format("{} is out of range ({} to {})", text, low, high);
            return "";
        },
        "", "Number");
}

// Number's lower limit is inclusive; here zero itself is refused, and "-0" with it, since it
// compares equal to 0.
CLI::Validator PositiveNumber(double high) {
    return CLI::Validator(
        [high](std::string& text) -> std::string {
            if (FormOf(text) == Form::NotANumber) return fmt::format("'{}' is not a number", text);
            std::string_view digits = text;
            if (digits.starts_with('+')) digits.remove_prefix(1);
            double value = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec != std::errc() || !std::isfinite(value) || value <= 0 || value > high)
                return fmt::format("{} is out of range (more than 0, at most {})", text, high);
            return "";
        },
        "", "PositiveNumber");
}

// Captures only the pointer, so `what` must live as long as the validator, as a string literal
// does.
CLI::Validator NotEmpty(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? fmt::format("an empty name names no {}", what) : ""; }, "",
        "NotEmpty");
}

CLI::Validator SceneName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return "an empty name names no scene";
            const std::filesystem::path name(text);
            // Compares whole path parts: "a/../b" is refused even though it leads back inside,
            // while "a..b" passes.
            bool up = std::any_of(name.begin(), name.end(), [](const std::filesystem::path& part) { return part == ".."; });
            if (name.is_absolute() || up)
                return fmt::format("'{}' is outside the content folder: name a scene under <data>/scenes, like Inn", text);
            return "";
        },
        "", "SceneName");
}

// Opens and creates nothing. The checks run from the path to its folder to the permissions, so the
// message names the first obstacle; the error_code overloads report failures without throwing.
std::string CannotWrite(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(file, ec)) return fmt::format("{} is a folder", file.string());
    // A bare name such as "out.txt" has an empty parent path and belongs to the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::exists(folder, ec)) return fmt::format("the folder {} does not exist", folder.string());
    if (!fs::is_directory(folder, ec)) return fmt::format("{} is not a folder", folder.string());
    // An existing file is tested for its own write permission; a new one needs write and search
    // permission on the folder to be created there.
    if (fs::exists(file, ec)) {
        if (::access(file.c_str(), W_OK) != 0) return fmt::format("{} cannot be written ({})", file.string(), std::strerror(errno));
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return fmt::format("the folder {} cannot be written ({})", folder.string(), std::strerror(errno));
    }
    return "";
}

namespace {
// Two whole numbers from `low` to `high` joined by `sep`, without signs; "" when `text` is one.
std::string PairProblem(const std::string& text, char sep, int64_t low, int64_t high, std::string problem) {
    // Splits at the first separator; a further one stays in the second half, so "1x2x3" fails on
    // "2x3".
    auto at = text.find(sep);
    if (at == std::string::npos) return problem;
    std::string first = text.substr(0, at), second = text.substr(at + 1);
    // An empty half fails FormOf, so part[0] is read only from text that has a character.
    for (const std::string& part : {first, second})
        if (FormOf(part) != Form::Whole || part[0] == '+' || part[0] == '-' || !WholeProblem<int64_t>(part, low, high).empty())
            return problem;
    return "";
}

// Needs text PairProblem accepted: `sep` must be present, and since from_chars results are not
// looked at, a half that does not parse would leave its output unchanged.
void ParsePair(const std::string& text, char sep, int& first, int& second) {
    auto at = text.find(sep);
    std::from_chars(text.data(), text.data() + at, first);
    std::from_chars(text.data() + at + 1, text.data() + text.size(), second);
}
}  // namespace

void ParseSize(const std::string& text, int& width, int& height) { ParsePair(text, 'x', width, height); }

// The limit is an int, so accepted numbers fit the ints ParseSize fills. "0x10" splits into 0 and
// 10 and is refused, as a side must be at least 1.
CLI::Validator Size(int largest) {
    return CLI::Validator(
        [largest](std::string& text) {
            return PairProblem(text, 'x', 1, largest,
                               fmt::format("'{}' is not a size like 540x960 (width x height, 1 to {} each)", text, largest));
        },
        "", "Size");
}

void ParseInsets(const std::string& text, int& top, int& bottom) { ParsePair(text, ',', top, bottom); }

// Zero is allowed here, unlike in Size, so "0,0" stands for no strips at all.
CLI::Validator Insets(int largest) {
    return CLI::Validator(
        [largest](std::string& text) {
            return PairProblem(text, ',', 0, largest,
                               fmt::format("'{}' is not a pair of strips like 80,40 (top,bottom in pixels, 0 to {} each)",
                                           text, largest));
        },
        "", "Insets");
}

}  // namespace frontend
