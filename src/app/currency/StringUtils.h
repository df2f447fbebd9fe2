#pragma once
// Number text for money labels.
#include <cstdint>
#include <string>
#include <string_view>

class StringUtils {
public:
    enum class BigNumber { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

    // "," every three digits of the whole-number part, the part before the first "," or "."
    // when one stands after the first character: 1234567 -> 1,234,567.
    static std::string ToDotCurrency(std::string_view digits);
    static std::string ToDotCurrency(uint64_t value);
    // The leading group and a letter for the groups of three dropped: 1234567 -> 1M; at most Q.
    static std::string ToBigNumber(std::string_view digits);
};
