/*
 * Formats digit text for labels by position alone, without parsing it as a number.
 */
#include "app/currency/StringUtils.h"

#include <algorithm>

std::string StringUtils::ToDotCurrency(std::string_view digits) {
    size_t whole = digits.find_first_of(",.");
    if (whole == std::string_view::npos || whole == 0) whole = digits.size();
    std::string out;
    out.reserve(digits.size() + whole / 3);
    for (size_t i = 0; i < whole; ++i) {
        // A comma goes wherever a multiple of three digits remains: in 1234567 that is at i = 1
        // and i = 4.
        if (i > 0 && (whole - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    out.append(digits.substr(whole));
    return out;
}

std::string StringUtils::ToDotCurrency(uint64_t value) { return ToDotCurrency(std::to_string(value)); }

std::string StringUtils::ToBigNumber(std::string_view digits) {
    static constexpr const char* Letters[] = {"", "K", "M", "B", "T", "Q"};
    constexpr size_t Largest = static_cast<size_t>(BigNumber::Q);
    if (digits.empty()) return {};
    // 999 gives no group and 1000 gives one. The cap lets longer text keep more digits in front:
    // 19 digits leave four before the Q.
    const size_t groups = std::min((digits.size() - 1) / 3, Largest);
    return std::string(digits.substr(0, digits.size() - groups * 3)) + Letters[groups];
}
