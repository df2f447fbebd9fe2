#pragma once
// A value of one of the types that analytics parameters and remote-configuration defaults are given
// in, and its text form, the same on every machine whatever its locale: whole numbers in decimal,
// floats in their shortest round-trip form with a point ("0.015"), booleans "true" / "false".
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Tesk {

using BoxedValue = std::variant<std::string, int32_t, int64_t, uint64_t, float, double, bool>;

std::string TextOf(const BoxedValue& value);

// The box a C++ value goes into: narrow signed integers as 32-bit, wide ones as 64-bit, every
// unsigned one as unsigned 64-bit, text as text.
template <class T>
BoxedValue Box(T value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) return BoxedValue(value);
    else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && sizeof(V) <= 4) return BoxedValue(static_cast<int32_t>(value));
    else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) return BoxedValue(static_cast<int64_t>(value));
    else if constexpr (std::is_integral_v<V>) return BoxedValue(static_cast<uint64_t>(value));
    else if constexpr (std::is_same_v<V, float>) return BoxedValue(value);
    else if constexpr (std::is_floating_point_v<V>) return BoxedValue(static_cast<double>(value));
    else return BoxedValue(std::string(std::string_view(value)));
}
inline BoxedValue Box(BoxedValue value) { return value; }

}  // namespace Tesk
