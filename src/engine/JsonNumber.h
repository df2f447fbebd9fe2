#pragma once
// A JSON value read as a number of one C++ type, with the reasons it does not fit said the same way
// by every loader: "expected a whole number", "expected a number",
// "3000000000 is too large for an int32 (at most 2147483647)", "-1 is too small for a uint32 (at
// least 0)", "1e+39 is too large for a float (at most 3.4028235e+38)". An integer too long for 64
// bits reaches here as a double and is told as too large, not as a fraction.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

template <class T>
constexpr const char* JsonNumberTypeName() {
    if constexpr (std::is_same_v<T, int32_t>) return "an int32";
    else if constexpr (std::is_same_v<T, uint32_t>) return "a uint32";
    else if constexpr (std::is_same_v<T, int64_t>) return "an int64";
    else if constexpr (std::is_same_v<T, uint64_t>) return "a uint64";
    else if constexpr (std::is_same_v<T, float>) return "a float";
    else return "a double";
}

// The value as T, or nullopt with `problem` saying why not.
template <class T, class Json>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
std::optional<T> JsonNumber(const Json& value, std::string& problem) {
    using Limits = std::numeric_limits<T>;
    auto tooLarge = [&] {
        problem = fmt::format("{} is too large for {} (at most {})", value.dump(), JsonNumberTypeName<T>(), Limits::max());
        return std::nullopt;
    };
    auto tooSmall = [&] {
        problem = fmt::format("{} is too small for {} (at least {})", value.dump(), JsonNumberTypeName<T>(), Limits::lowest());
        return std::nullopt;
    };
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            problem = "expected a number";
            return std::nullopt;
        }
        double number = value.template get<double>();
        if (std::isnan(number)) {
            problem = "expected a number";
            return std::nullopt;
        }
        if (number > static_cast<double>(Limits::max())) return tooLarge();
        if (number < static_cast<double>(Limits::lowest())) return tooSmall();
        return static_cast<T>(number);
    } else {
        if (value.is_number_unsigned()) {
            auto number = value.template get<uint64_t>();
            if (number > static_cast<uint64_t>(Limits::max())) return tooLarge();
            return static_cast<T>(number);
        }
        if (value.is_number_integer()) {
            auto number = value.template get<int64_t>();
            if (number < 0 && (!std::is_signed_v<T> || number < static_cast<int64_t>(Limits::min()))) return tooSmall();
            if (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(Limits::max())) return tooLarge();
            return static_cast<T>(number);
        }
        if (value.is_number_float()) {
            double number = value.template get<double>();
            if (std::isfinite(number) && std::floor(number) == number) {
                // Whole but beyond the type: what an over-long integer becomes in the parser.
                // 2^digits is one past the largest value, exactly as a double.
                const double end = std::ldexp(1.0, Limits::digits);
                if (number >= end) return tooLarge();
                if (number < 0 && (!std::is_signed_v<T> || number < -end)) return tooSmall();
            }
        }
        problem = "expected a whole number";
        return std::nullopt;
    }
}

}  // namespace engine
