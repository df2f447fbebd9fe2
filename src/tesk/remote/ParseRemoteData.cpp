/*
 * Parses a text once, at construction, so that the getters only return stored results. The three
 * parsers share one trimmed view but fail separately, while StringValue keeps the text untrimmed.
 */
#include "tesk/remote/ParseRemoteData.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace Tesk::Api::TeskFirebase {
namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " 12 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The word must be given in lower case, as only the text is lowered. The cast is needed because
// tolower is undefined for negative char values.
bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// from_chars takes a '-' but no '+'.
std::string_view WithoutPlus(std::string_view text) {
    // "+-5" keeps its plus and so fails to parse; without the second test it would read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

int64_t ParseLong(std::string_view text) {
    text = WithoutPlus(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the range error, so an overflowing number followed by other text gives 0 and
    // not a limit.
    if (end != text.data() + text.size()) return 0;
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return error == std::errc() ? value : 0;
}

double ParseDouble(std::string_view text) {
    text = WithoutPlus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns into 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace

ParseRemoteData::ParseRemoteData(std::string text) : stringValue(std::move(text)) {
    // The view must point into the member, since the parameter has been moved from.
    const std::string_view trimmed = Trimmed(stringValue);
    booleanValue = SameWord(trimmed, "true");
    longValue = ParseLong(trimmed);
    doubleValue = ParseDouble(trimmed);
}

}  // namespace Tesk::Api::TeskFirebase
